// Gameplay scene speed: its load from the request to the first frame, and one frame of play with
// the reference driver on the track, headless.
#include <benchmark/benchmark.h>

#include "headless_app.h"
#include "level/level.h"
#include "platform/prefs/prefs.h"
#include "platform/vehicle/reference_driver.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"
#include "scenes/track_file.h"

namespace sky {
namespace {

using bench::HeadlessApp;

// Loads the gameplay scene, runs its intro and hands the car to the reference driver.
void StartDriving(Engine& engine) {
    engine.LoadScene(3);
    engine.Frame();
    LevelManager& level = *LevelManager::instance;
    while (!level.VehicleCanvas->activeInHierarchy()) engine.Frame();
    GameObject& car = CarManager::instance->currentVehicleController->gameObject();
    auto& driver = car.AddComponent<ReferenceDriver>();
    const trackfile::ParseResult track = trackfile::LoadTrackFile(trackfile::TrackPath(1));
    for (const trackfile::CentrePoint& p : track.track->centreLine)
        driver.path.push_back({{p.position[0], p.position[1], p.position[2]}, p.speedKmh});
}

void BM_GameplaySceneLoad(benchmark::State& state) {
    HeadlessApp app("gameplay");
    for (auto _ : state) {
        app.engine().LoadScene(3);
        app.engine().Frame();
    }
}
BENCHMARK(BM_GameplaySceneLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly();

// Each load plays a track not read yet this run: its file is parsed as well as built.
void BM_GameplaySceneLoadUnreadTrack(benchmark::State& state) {
    HeadlessApp app("gameplay");
    int level = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPrefs::SetInt(keys::CampaignCurrentLevel, ++level);
        state.ResumeTiming();
        app.engine().LoadScene(3);
        app.engine().Frame();
    }
}
BENCHMARK(BM_GameplaySceneLoadUnreadTrack)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(trackfile::kTrackCount);

// At 50 frames a second every frame holds exactly one physics step.
void BM_GameplayFrame(benchmark::State& state) {
    HeadlessApp app("gameplay");
    StartDriving(app.engine());
    Time::SetTargetFrameRate(50);
    for (auto _ : state) {
        app.engine().Frame();
        if (LevelManager::instance->isClear ||
            !CarManager::instance->currentVehicleController->gameObject().activeInHierarchy()) {
            state.PauseTiming();
            StartDriving(app.engine());
            Time::SetTargetFrameRate(50);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly();

}  // namespace
}  // namespace sky

// Building a track's objects and bodies when it is activated: file data to bodies in the world.
#include <benchmark/benchmark.h>

#include <memory>

#include "level/gameplay_context.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "scenes/track_builder.h"

namespace sky {
namespace {

void BM_BuildTrack(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const trackfile::TrackData data = *trackfile::LoadTrackFile(trackfile::TrackPath(level)).track;
    PhysicsWorld world;
    Engine engine;
    engine.AddSystem(&world);
    auto tweens = std::make_unique<TweenManager>();
    TrackBuildOptions options;
    options.context = &GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
    int objects = 0;
    for (auto _ : state) {
        BuiltTrack t = BuildTrack(data, options);
        world.Sync();  // every collider and body now in the Bullet world
        objects = world.objectCount();
        state.PauseTiming();
        GameObject::Destroy(t.root);
        engine.Frame();
        state.ResumeTiming();
    }
    state.counters["bodies"] = objects;
}
BENCHMARK(BM_BuildTrack)->Arg(1)->Arg(30)->Arg(60)->Unit(benchmark::kMillisecond);

void BM_ParseTrack(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(trackfile::LoadTrackFile(trackfile::TrackPath(60)));
    }
}
BENCHMARK(BM_ParseTrack)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

// The menu scene headless: its load from the request to its first frame, and one frame of it.
#include <benchmark/benchmark.h>

#include "frontend/main_manager.h"
#include "headless_app.h"

namespace sky {
namespace {

using bench::HeadlessApp;

void BM_MenuSceneLoad(benchmark::State& state) {
    HeadlessApp app("menu");
    for (auto _ : state) {
        app.engine().LoadScene(1);
        app.engine().Frame();
    }
    benchmark::DoNotOptimize(MainManager::instance);
}
BENCHMARK(BM_MenuSceneLoad)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The campaign map open: both maps with their sixty buttons and locks are in the scene.
void BM_MenuFrame(benchmark::State& state) {
    HeadlessApp app("menu");
    app.engine().LoadScene(1);
    app.engine().Frame();
    MainManager::instance->Btn_Continue();
    MainManager::instance->ShowLevelsPanel(0);
    app.engine().RunFrames(120);
    for (auto _ : state) app.engine().Frame();
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

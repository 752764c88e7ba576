// The menu scene headless: its load from the request to its first frame, and one frame of it.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "frontend/main_manager.h"
#include "platform/core/core.h"
#include "platform/runtime/runtime.h"
#include "scenes/scenes.h"

namespace sky {
namespace {

// A headless app booted with the run-long objects, its store in a scratch folder.
class HeadlessApp {
  public:
    HeadlessApp() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-menu-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        RuntimeConfig config;
        config.dataDir = dir_;
        runtime_ = std::make_unique<Runtime>(config);
        RegisterGameClasses();
        RegisterScenes(runtime_->engine());
        runtime_->engine().Build([] { CreatePersistentObjects(); });
        runtime_->engine().Frame();
    }
    ~HeadlessApp() {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    Engine& engine() { return runtime_->engine(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

void BM_MenuSceneLoad(benchmark::State& state) {
    HeadlessApp app;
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
    HeadlessApp app;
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

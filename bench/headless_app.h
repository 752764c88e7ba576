// The whole headless app for the scene benchmarks: booted with the run-long objects, its store in
// a scratch folder removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/core.h"
#include "platform/runtime/runtime.h"
#include "scenes/scenes.h"

namespace sky::bench {

class HeadlessApp {
  public:
    // `name` keeps each benchmark's scratch folders apart.
    explicit HeadlessApp(const std::string& name) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / ("skyway-" + name + "-bench-XXXXXX"))
                .string();
        dir_ = mkdtemp(pattern.data());
        RuntimeConfig config;
        config.dataDir = dir_;
        runtime_ = std::make_unique<Runtime>(config);
        RegisterGameClasses();
        RegisterScenes(engine());
        engine().Build([] { CreatePersistentObjects(); });
        engine().Frame();
    }
    ~HeadlessApp() {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    HeadlessApp(const HeadlessApp&) = delete;
    HeadlessApp& operator=(const HeadlessApp&) = delete;

    Engine& engine() { return runtime_->engine(); }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace sky::bench

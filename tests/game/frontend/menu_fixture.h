// The whole headless app with the game's scenes, booted and standing in the main menu.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "ads/ads.h"
#include "frontend/frontend.h"
#include "level_select/level_select.h"
#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/app/app.h"
#include "platform/core/core.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "scenes/scenes.h"
#include "services/version_code.h"

namespace sky::testing {

class MenuFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ads::SimulatedNetwork::Get().Reset();
        MainThreadQueue::Drain();
        DevLog::Clear();
        ShareSheet::ClearShared();
        LevelController::index = 0;
        LevelControllerTimerMode::index = 0;
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-menu-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        RuntimeConfig config;
        config.dataDir = dir_;
        runtime_ = std::make_unique<Runtime>(config);
        RegisterGameClasses();
        RegisterScenes(runtime_->engine());
    }
    void TearDown() override {
        runtime_.reset();
        ads::SimulatedNetwork::Get().Reset();
        MainThreadQueue::Drain();
        std::filesystem::remove_all(dir_);
    }

    Engine& engine() { return runtime_->engine(); }
    // The run-long objects, then the menu scene's first frame.
    void OpenMenu() {
        engine().Build([] { CreatePersistentObjects(); });
        engine().Frame();
        LoadScene(1);
    }
    void LoadScene(int index) {
        engine().LoadScene(index);
        engine().Frame();
    }
    void Frames(int n) { engine().RunFrames(n); }
    // Headless frames last 1 / target frame rate; the menu keeps the rate the run had.
    void RunFor(double seconds) {
        const int fps = Time::targetFrameRate() > 0 ? Time::targetFrameRate() : 60;
        Frames(static_cast<int>(std::ceil(seconds * fps - 1e-6)));
    }
    // Past the ad manager's start and the first loads of banners and the rewarded video.
    void LoadAds() { RunFor(2.0); }

    MainManager& menu() { return *MainManager::instance; }
    LevelController& campaign() { return *LevelController::instance; }
    LevelControllerTimerMode& timer() { return *LevelControllerTimerMode::instance; }

    void SetVideoLoaded(bool loaded) { AdmobRewardedAds::instance->isRewardedLoaded = loaded; }
    // The dispatcher pays the reward of a code, as after a watched video.
    void Reward(int code) {
        RewarderAds::instance->option = code;
        RewarderAds::instance->AdFinished();
    }

    const std::vector<AnalyticsEvent>& events() {
        return dynamic_cast<RecordingAnalytics&>(runtime_->analytics()).events();
    }
    bool Sent(const std::string& baseName) {
        for (const AnalyticsEvent& e : events())
            if (e.name == baseName + VersionSuffix()) return true;
        return false;
    }
    HeadlessServices& services() { return dynamic_cast<HeadlessServices&>(runtime_->services()); }
    bool Logged(const std::string& line) {
        for (const std::string& l : DevLog::Lines())
            if (l == line) return true;
        return false;
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

}  // namespace sky::testing

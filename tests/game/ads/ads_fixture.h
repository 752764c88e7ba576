// A headless engine with the simulated ad network, app services and the run-long ad objects.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "ads/ads.h"
#include "platform/ads/ads.h"
#include "platform/app/app.h"
#include "platform/core/core.h"
#include "platform/prefs/player_prefs.h"
#include "progress/keys.h"

namespace sky::testing {

// Gives each test a fresh engine on top of process-wide state: the simulated network, the
// main-thread queue, the log, the preferences and the screen. Set-up clears what an earlier test
// left before the engine exists, and tear-down removes the engine first, since it holds pointers
// to the fixture's system. Tests then call Boot or BootAndLoad before they reach for the manager,
// which exists only from then on.
class AdsFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        net().Reset();
        // Drained before the log is cleared, so a line written by a leftover callback cannot
        // satisfy a later Logged check.
        MainThreadQueue::Drain();
        DevLog::Clear();
        ShareSheet::ClearShared();
        PlayerPrefs::SetInt(keys::AdsUnlock, 0);
        Application::Use(&services);
        // At 160 dpi a backdrop keeps its nominal size, which leaves density out of tests that do
        // not set it.
        Screen::Set(1920, 1080, 160);
        engine = std::make_unique<Engine>();
        engine->AddSystem(&system);
    }
    void TearDown() override {
        engine.reset();
        Application::Use(nullptr);
        PlayerPrefs::SetInt(keys::AdsUnlock, 0);
        net().Reset();
        MainThreadQueue::Drain();
    }

    static ads::SimulatedNetwork& net() { return ads::SimulatedNetwork::Get(); }

    // Scene 0's run-long ad objects, then their first frame.
    void Boot() {
        engine->Build([] { ads::CreatePersistentAdObjects(); });
        engine->Frame();
    }
    // Past the ad manager's one-second start and the banners' loads.
    void BootAndLoad() {
        Boot();
        RunFor(1.0 + net().Settings(ads::AdKind::Small).latency + 0.1);
    }
    // Rounds up to whole frames at 60 a second, so 0.01 s still runs one frame.
    void RunFor(double seconds) { engine->RunFrames(static_cast<int>(std::ceil(seconds * 60))); }
    void SetInternet(int reachability) { services.settings().internetReachability = reachability; }

    TarnwickAd& manager() { return *TarnwickAd::Instance; }
    bool Shown(ads::AdKind kind) { return net().BannerShown(kind); }
    // Matches a whole line exactly, among the lines the log still keeps.
    bool Logged(const std::string& line) {
        const auto& lines = DevLog::Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    HeadlessServices services;
    ads::AdNetworkSystem system;
    std::unique_ptr<Engine> engine;
};

}  // namespace sky::testing

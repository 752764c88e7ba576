// One running app: the engine with its systems, the preferences store, analytics and app services.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/core/core.h"

namespace sky {

class AnalyticsClient;
class ApplicationServices;
class DriveControlsPhase;
class EventSystem;
class PhysicsWorld;
class PreferencesStore;
class TweenManager;
namespace ads {
class AdNetworkSystem;
}

struct RuntimeConfig {
    // Where the preferences database (and, on desktop, the analytics log) live.
    std::filesystem::path dataDir;
    // Headless: fixed frame lengths, recorded analytics and opened addresses.
    bool headless = true;
};

class Runtime {
  public:
    explicit Runtime(const RuntimeConfig& config);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Engine& engine() { return engine_; }
    PreferencesStore* prefs() { return prefs_.get(); }
    AnalyticsClient& analytics() { return *analytics_; }
    ApplicationServices& services() { return *services_; }

  private:
    Engine engine_;
    std::unique_ptr<FrameClock> clock_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<EventSystem> events_;
    std::unique_ptr<DriveControlsPhase> driving_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<ads::AdNetworkSystem> ads_;
    std::unique_ptr<PreferencesStore> prefs_;
    std::unique_ptr<AnalyticsClient> analytics_;
    std::unique_ptr<ApplicationServices> services_;
};

}  // namespace sky

// Wires the engine's systems and the app-wide services for one run.
#include "platform/runtime/runtime.h"

#include "platform/ads/ads.h"
#include "platform/analytics/analytics.h"
#include "platform/app/app.h"
#include "platform/headless/headless_clock.h"
#include "platform/input/input.h"
#include "platform/physics/physics_world.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/event_system.h"
#include "platform/vehicle/drive_control.h"

namespace sky {

// Builds one run of the app and takes it down again. The constructor chooses headless or desktop
// services and analytics, publishes them with the preferences through the static Use calls, then
// creates the systems and hands the engine raw pointers to them. The Runtime owns all of these
// objects, so the destructor must withdraw those pointers before its members are freed.
Runtime::Runtime(const RuntimeConfig& config) {
    if (config.headless) {
        clock_ = std::make_unique<HeadlessClock>();
        engine_.SetClock(clock_.get());
        auto services = std::make_unique<HeadlessServices>();
        // The reference points into the services object, not the unique_ptr, so the screen size is
        // read before ownership moves to the member.
        const DeviceSettings& d = services->settings();
        Screen::Set(d.screenWidth, d.screenHeight, d.dpi);
        services_ = std::move(services);
        analytics_ = std::make_unique<RecordingAnalytics>();
    } else {
        services_ = std::make_unique<DesktopServices>();
        analytics_ = std::make_unique<JsonlAnalytics>(config.dataDir);
    }
    Application::Use(services_.get());
    Analytics::Use(analytics_.get());
    prefs_ = PreferencesStore::Open(config.dataDir);
    // Without a usable data folder the game still runs, on values kept for this run.
    if (!prefs_) prefs_ = PreferencesStore::Unsaved();
    PlayerPrefs::Use(prefs_.get());
    Input::Reset();
    physics_ = std::make_unique<PhysicsWorld>();
    engine_.AddSystem(physics_.get());
    ads_ = std::make_unique<ads::AdNetworkSystem>();
    engine_.AddSystem(ads_.get());
    events_ = std::make_unique<EventSystem>();
    driving_ = std::make_unique<DriveControlsPhase>();
    engine_.AddSystem(driving_.get());
    tweens_ = std::make_unique<TweenManager>();
}

Runtime::~Runtime() {
    // Objects go first, while the systems and app-wide services their components may call are
    // still in place. The systems then leave in the reverse of the order they were added.
    engine_.DestroyAll();
    engine_.RemoveSystem(driving_.get());
    engine_.RemoveSystem(ads_.get());
    engine_.RemoveSystem(physics_.get());
    // Members are freed only after this body ends, so the static pointers are cleared here while
    // their targets still exist.
    PlayerPrefs::Use(nullptr);
    Analytics::Use(nullptr);
    Application::Use(nullptr);
}

}  // namespace sky

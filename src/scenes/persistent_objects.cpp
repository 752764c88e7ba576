// The run-long objects of scene 0: version holder, analytics, the screen flag, the ads and the
// notice line.
#include "ads/persistent_ads.h"
#include "frontend/screen_resolution.h"
#include "platform/ads/share_sheet.h"
#include "platform/core/core.h"
#include "scenes/scenes.h"
#include "scenes/screen_notice.h"
#include "services/game_analytics.h"
#include "services/utm_manager.h"
#include "services/version_code.h"

namespace sky {

GameAnalytics& CreatePersistentObjects() {
    // Scene 0 is set up once a run: what lasts a run of the app starts afresh here.
    UTMManager::hasShown = false;
    ShareSheet::ClearShared();
    auto& version = GameObject::Create("VersionCode").AddComponent<VersionCode>();
    auto& analytics = GameObject::Create("GameAnalytics").AddComponent<GameAnalytics>();
    analytics.versionCode = &version;
    GameObject::Create("ScreenResolution").AddComponent<ScreenResolution>();
    ads::CreatePersistentAdObjects();
    CreateScreenNotice();
    return analytics;
}

}  // namespace sky

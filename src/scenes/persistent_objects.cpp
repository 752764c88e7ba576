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

void CreatePersistentObjects() {
    // Scene 0 is set up once a run: what lasts a run of the app starts afresh here.
    UTMManager::hasShown = false;
    ShareSheet::ClearShared();
    GameObject::Create("VersionCode").AddComponent<VersionCode>();
    GameObject::Create("GameAnalytics").AddComponent<GameAnalytics>();
    GameObject::Create("ScreenResolution").AddComponent<ScreenResolution>();
    ads::CreatePersistentAdObjects();
    CreateScreenNotice();
}

}  // namespace sky

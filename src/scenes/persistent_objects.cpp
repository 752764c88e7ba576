// The run-long objects of scene 0: version holder, analytics, the screen flag and the ads.
#include "ads/persistent_ads.h"
#include "frontend/screen_resolution.h"
#include "platform/core/core.h"
#include "scenes/scenes.h"
#include "services/game_analytics.h"
#include "services/version_code.h"

namespace sky {

void CreatePersistentObjects() {
    GameObject::Create("VersionCode").AddComponent<VersionCode>();
    GameObject::Create("GameAnalytics").AddComponent<GameAnalytics>();
    GameObject::Create("ScreenResolution").AddComponent<ScreenResolution>();
    ads::CreatePersistentAdObjects();
}

}  // namespace sky

// The gameplay context's description and its completeness check.
#include "level/gameplay_context.h"

#include "ads/rewarder_ads.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "frontend/sound_manager.h"
#include "level/car_manager.h"
#include "level/check_point_manager.h"
#include "level/level_manager.h"
#include "level/start_cut_scene.h"
#include "services/game_analytics.h"

namespace sky {

// Publishes the context's pointers by name and checks that set-up has filled them in. The
// description is built once, on the first call, and the same object is returned afterwards. It
// reads the members of whichever context it is given, so it can be used before set-up has
// finished, while RequireComplete is for afterwards, when a null is an error. A participant added
// to the class needs an entry in both lists.
const ClassInfo& GameplayContext::StaticInfo() {
    static const ClassInfo info =
        Describe<GameplayContext>("GameplayContext")
            .Field("levelManager", &GameplayContext::levelManager)
            .Field("carManager", &GameplayContext::carManager)
            .Field("checkPointManager", &GameplayContext::checkPointManager)
            .Field("soundManager", &GameplayContext::soundManager)
            .Field("startCutScene", &GameplayContext::startCutScene)
            .Field("rewarderAds", &GameplayContext::rewarderAds)
            .Field("tarnwickAd", &GameplayContext::tarnwickAd)
            .Field("gameAnalytics", &GameplayContext::gameAnalytics)
            .Field("smallBannerCanvas", &GameplayContext::smallBannerCanvas)
            .Computed("hud", [](const GameplayContext& c) {
                // LevelHud is a plain struct rather than a component, so its panel stands in for
                // it; a context not yet filled in gives null.
                return c.hud ? c.hud->GameplayPanel : nullptr;
            });
    return info;
}

void GameplayContext::RequireComplete() const {
    RequireWired(*this, "levelManager", levelManager);
    RequireWired(*this, "carManager", carManager);
    RequireWired(*this, "checkPointManager", checkPointManager);
    RequireWired(*this, "soundManager", soundManager);
    RequireWired(*this, "startCutScene", startCutScene);
    RequireWired(*this, "rewarderAds", rewarderAds);
    RequireWired(*this, "tarnwickAd", tarnwickAd);
    RequireWired(*this, "gameAnalytics", gameAnalytics);
    RequireWired(*this, "smallBannerCanvas", smallBannerCanvas);
    // This tests the hud pointer alone, not the GameplayPanel inside it that the description
    // reports.
    RequireWired(*this, "hud", hud);
}

}  // namespace sky

// The menu context's description and its completeness check.
#include "frontend/menu_context.h"

#include "ads/admob_rewarded_ads.h"
#include "ads/rewarder_ads.h"
#include "ads/tarnwick_ad.h"
#include "frontend/main_manager.h"
#include "frontend/sound_manager.h"
#include "services/game_analytics.h"
#include "services/share_network.h"

namespace sky {

// Lists the menu's participants by name for the class description and checks that each pointer has
// been filled. Both methods use the same names, so a participant added to the class needs an entry
// in each.
const ClassInfo& MenuContext::StaticInfo() {
    using C = MenuContext;
    // A local static is built on the first call, and later calls return the same object.
    static const ClassInfo info = Describe<C>("MenuContext")
                                      .Field("mainManager", &C::mainManager)
                                      .Field("soundManager", &C::soundManager)
                                      .Field("shareNetwork", &C::shareNetwork)
                                      .Field("tarnwickAd", &C::tarnwickAd)
                                      .Field("rewarderAds", &C::rewarderAds)
                                      .Field("admobRewardedAds", &C::admobRewardedAds)
                                      .Field("gameAnalytics", &C::gameAnalytics);
    return info;
}

// The pointers start as null, so this belongs after set-up has assigned them all. A participant
// left out here would go unnoticed until its first use.
void MenuContext::RequireComplete() const {
    RequireWired(*this, "mainManager", mainManager);
    RequireWired(*this, "soundManager", soundManager);
    RequireWired(*this, "shareNetwork", shareNetwork);
    RequireWired(*this, "tarnwickAd", tarnwickAd);
    RequireWired(*this, "rewarderAds", rewarderAds);
    RequireWired(*this, "admobRewardedAds", admobRewardedAds);
    RequireWired(*this, "gameAnalytics", gameAnalytics);
}

}  // namespace sky

// Reward dispatch by option code.
#include "ads/rewarder_ads.h"

#include <array>
#include <map>

#include "ads/admob_rewarded_ads.h"

namespace sky {

// Pays the reward that was chosen before a video was shown. A requester sets option,
// ViewRewarded_Admob shows the video if one is loaded, and AdFinished looks up the action for
// option and runs it. The actions sit in one table shared by all instances, so they are kept apart
// from the component's own lifetime.
RewarderAds* RewarderAds::instance = nullptr;

namespace {

std::map<int, std::function<void()>>& Actions() {
    // Built on first use, so an owner can register at any time, even before a dispatcher exists.
    static std::map<int, std::function<void()>> actions;
    return actions;
}

// The order in which the codes are tested.
constexpr std::array<int, 10> kDispatchOrder{reward_code::FreeCoins,   reward_code::CampaignLevel,
                                             reward_code::TimerLevel,  reward_code::SkipLevel,
                                             reward_code::DoubleCoins, reward_code::Car4,
                                             reward_code::Car5,        reward_code::Car6,
                                             reward_code::Car7,        reward_code::Car3};

}  // namespace

const ClassInfo& RewarderAds::StaticInfo() {
    static const ClassInfo info = Describe<RewarderAds>("RewarderAds")
                                      .Static("instance", &RewarderAds::instance)
                                      .Field("AdmobRewardedAds", &RewarderAds::admobRewardedAds)
                                      .Field("option", &RewarderAds::option)
                                      .Op("ViewRewarded_Admob", &RewarderAds::ViewRewarded_Admob)
                                      .Op("AdFinished", &RewarderAds::AdFinished);
    return info;
}

void RewarderAds::Awake() {
    instance = this;
}

void RewarderAds::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RewarderAds::SetRewardAction(int code, std::function<void()> action) {
    // The last registration for a code wins. An empty action clears it: the key stays, but
    // AdFinished skips it.
    Actions()[code] = std::move(action);
}

void RewarderAds::ViewRewarded_Admob() {
    // The loaded test is made here because the call below is the variant without a check. With no
    // video ready, nothing happens.
    if (admobRewardedAds && admobRewardedAds->CurrentLoaded()) {
        admobRewardedAds->ShowAdmobRewarded_NoCheck();
    }
}

void RewarderAds::AdFinished() {
    for (int code : kDispatchOrder) {
        // The loop goes on after a match and reads option afresh each time. If the action for code
        // 1 sets option to 3, code 3 comes later in the order and is paid too. The initial 0
        // matches no code.
        if (option != code) continue;
        auto it = Actions().find(code);
        // A copy: the action may replace the table entry.
        if (it != Actions().end() && it->second) {
            auto action = it->second;
            action();
        }
    }
}

}  // namespace sky

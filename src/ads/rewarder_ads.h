// The reward dispatcher: remembers the pending reward's code and pays it when a video is watched.
#pragma once

#include <functional>

#include "platform/core/core.h"

namespace sky {

class AdmobRewardedAds;

// The reward codes a requester sets before asking for a video.
namespace reward_code {
inline constexpr int FreeCoins = 1;
inline constexpr int CampaignLevel = 2;
inline constexpr int TimerLevel = 12;
inline constexpr int SkipLevel = 13;
inline constexpr int DoubleCoins = 3;
inline constexpr int Car4 = 4;
inline constexpr int Car5 = 5;
inline constexpr int Car6 = 6;
inline constexpr int Car7 = 7;
inline constexpr int Car3 = 8;
}  // namespace reward_code

class RewarderAds : public Component {
    SKY_COMPONENT(RewarderAds)
  public:
    // What a free-coins video pays.
    static constexpr int kFreeCoins = 5000;

    static RewarderAds* instance;
    // Described as "AdmobRewardedAds".
    AdmobRewardedAds* admobRewardedAds = nullptr;
    int option = 0;

    void Awake() override;
    void OnDestroy() override;

    void ViewRewarded_Admob();
    void AdFinished();

    // Each reward's owner registers its action, bound to itself, by code when it wakes, and
    // clears it when it goes, so that a video watched without the owner in the scene pays
    // nothing. The free-coins action pays kFreeCoins.
    static void SetRewardAction(int code, std::function<void()> action);
};

}  // namespace sky

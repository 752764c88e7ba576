// Keeps one rewarded video loaded and shows it on request; hands earned rewards to the dispatcher.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/core.h"

namespace sky {

class TarnwickAd;
class RewarderAds;

class AdmobRewardedAds : public Component {
    SKY_COMPONENT(AdmobRewardedAds)
  public:
    // Described as "TarnwickAd" and "RewarderAds".
    TarnwickAd* tarnwickAd = nullptr;
    RewarderAds* rewarderAds = nullptr;
    std::unique_ptr<ads::RewardedAd> rewardedAd;
    static AdmobRewardedAds* instance;
    bool isRewardedLoaded = false;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void CreateAndLoadRewardedAd();
    void ShowAdmobRewarded();
    void ShowAdmobRewarded_NoCheck();
    // True when there is a current video and it reports itself loaded.
    bool CurrentLoaded() const;

    void HandleRewardedAdLoaded();
    void HandleRewardedAdFailedToLoad(const std::string& message);
    void HandleRewardedAdOpening();
    void HandleRewardedAdFailedToShow(const std::string& message);
    void HandleUserEarnedReward(const ads::Reward& reward);
    void HandleRewardedAdClosed();

  private:
    bool DebugLogOn() const;
    void AppendDebugLabel(const std::string& message);

    std::unique_ptr<ads::RewardedAd> previousRewardedAd_;
};

// A double as the log prints it: shortest form that reads back the same ("10", "2.5").
std::string FormatRewardAmount(double amount);

}  // namespace sky

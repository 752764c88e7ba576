// The menu scene's participants, built by its set-up and handed to the menu's, the garage's and
// the level maps' components, so that none reaches another through a static pointer.
#pragma once

#include "platform/core/core.h"

namespace sky {

class AdmobRewardedAds;
class GameAnalytics;
class MainManager;
class RewarderAds;
class ShareNetwork;
class SoundManager;
class TarnwickAd;

class MenuContext : public Component {
    SKY_COMPONENT(MenuContext)
  public:
    MainManager* mainManager = nullptr;
    SoundManager* soundManager = nullptr;
    ShareNetwork* shareNetwork = nullptr;
    // The run-long ones, from the first scene.
    TarnwickAd* tarnwickAd = nullptr;
    RewarderAds* rewarderAds = nullptr;
    AdmobRewardedAds* admobRewardedAds = nullptr;
    GameAnalytics* gameAnalytics = nullptr;

    // Asserts, once after set-up, that every participant is there.
    void RequireComplete() const;
};

}  // namespace sky

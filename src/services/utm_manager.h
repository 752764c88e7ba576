// The cross-promotion panel: shown once a run (or every time), opens the promoted app's page.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

class TarnwickAd;

class UTMManager : public Component {
    SKY_COMPONENT(UTMManager)
  public:
    bool isShowOnce = true;
    GameObject* CrossPromotionPanel = nullptr;
    // The run's ad manager, which shows the interstitial after the card closes.
    TarnwickAd* tarnwickAd = nullptr;
    // Not saved: a new run of the app shows the panel again.
    static bool hasShown;

    void Awake() override;
    void Start() override;

    void UTM(std::string CossPromoPackageName);
    void CloseUTMCrossPromotion();
};

}  // namespace sky

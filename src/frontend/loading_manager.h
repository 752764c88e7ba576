// The loading scene's controller: starts the level-loading routine that ends in the gameplay scene.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameAnalytics;
class TarnwickAd;
class Text;

class LoadingManager : public Component {
    SKY_COMPONENT(LoadingManager)
  public:
    GameObject* blackImage = nullptr;
    bool LoadingAd = false;
    GameObject* LoadingAd_Panel = nullptr;
    Text* LoadingAd_PanelText = nullptr;
    bool ShowLevelLoadingIntersitialAd = true;
    bool ShowIntermediateLoadingRectAd = true;
    bool HideLargeBannerBeforeLoadingScene = true;
    static LoadingManager* instance;
    // The run's ad manager and analytics door, given by the scene set-up.
    TarnwickAd* tarnwickAd = nullptr;
    GameAnalytics* gameAnalytics = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    Routine ShowLoadingAd_Admob_With_Large_Banner_Level_Loading();
};

}  // namespace sky

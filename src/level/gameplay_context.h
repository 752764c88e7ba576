// The gameplay scene's participants, built by its set-up and handed to the components that need
// another, so that none reaches another through a static pointer.
#pragma once

#include "platform/core/core.h"

namespace sky {

class CarManager;
class CheckPointManager;
class GameAnalytics;
class LevelManager;
class RewarderAds;
class SmallBannerCanvas;
class SoundManager;
class StartCutScene;
class TarnwickAd;
struct LevelHud;

class GameplayContext : public Component {
    SKY_COMPONENT(GameplayContext)
  public:
    LevelManager* levelManager = nullptr;
    CarManager* carManager = nullptr;
    CheckPointManager* checkPointManager = nullptr;
    SoundManager* soundManager = nullptr;
    StartCutScene* startCutScene = nullptr;
    // The run-long ones, from the first scene.
    RewarderAds* rewarderAds = nullptr;
    TarnwickAd* tarnwickAd = nullptr;
    GameAnalytics* gameAnalytics = nullptr;
    // The long banner's backdrop.
    SmallBannerCanvas* smallBannerCanvas = nullptr;
    // The controller's readouts shown while driving; described as their panel.
    LevelHud* hud = nullptr;

    // Asserts, once after set-up, that every participant is there.
    void RequireComplete() const;
};

}  // namespace sky

// The splash scene's controller: scales its artwork up, then opens the main menu.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameAnalytics;

class SplashScreen : public Component {
    SKY_COMPONENT(SplashScreen)
  public:
    GameObject* blackImage = nullptr;
    // Seconds of the scale-up; the scene set-up gives it.
    float loadTime = 0;
    static SplashScreen* instance;
    // The run's analytics door, made by the same set-up.
    GameAnalytics* gameAnalytics = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focus) override;

    void OpenMainMenu();
};

}  // namespace sky

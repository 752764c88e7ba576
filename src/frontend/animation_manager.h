// The menu's and the gameplay scene's panel entrances: bars, car panels, levels, clear and failed.
#pragma once

#include "platform/core/core.h"

namespace sky {

class Image;
class RectTransform;

class AnimationManager : public Component {
    SKY_COMPONENT(AnimationManager)
  public:
    static AnimationManager* instance;

    RectTransform* TopBar = nullptr;
    RectTransform* DownBar = nullptr;
    RectTransform* CarPanels = nullptr;
    RectTransform* GetFreeCoinsButton = nullptr;
    RectTransform* ModesPanel = nullptr;
    RectTransform* Levelspanel = nullptr;
    Image* LevelspanelBG = nullptr;
    RectTransform* LevelClearPanel = nullptr;
    RectTransform* LevelClearData = nullptr;
    RectTransform* LevelFailedPanel = nullptr;
    Vec3 zeroVector{0, 0, 0};
    Vec3 oneVector{1, 1, 1};
    Vec3 leftVector{-1000, 0, 0};
    Vec3 rightVector{1000, 0, 0};
    Vec3 upVector{0, 1000, 0};
    Vec3 downVector{0, -1000, 0};

    void Awake() override;
    void OnDestroy() override;

    // Top bar, bottom bar, car panels, free-coins button, one after another: 1.75 s.
    void ShowMainMenuAnimation();
    // Shows over 0.75 s in three steps; hides at once (three steps of 0.0001 s).
    void ShowLevelsPanel(bool can);
    void ShowLevelClearAnimation();
    void ShowLevelFailedPanel();

  private:
    // The level-clear slide's completion callback; it has nothing to do.
    static void ShowLevelCompleteAds() {}
};

}  // namespace sky

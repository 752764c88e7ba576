// A window that glides in from a screen edge to its home place, a fixed share of the way a frame.
#pragma once

#include "platform/core/core.h"

namespace sky {

class RectTransform;

enum class SlideType { FromBottom = 0, FromTop = 1, FromLeft = 2, FromRight = 3 };

class UI_SlideIn : public Component {
    SKY_COMPONENT(UI_SlideIn)
  public:
    SlideType slideType = SlideType::FromBottom;
    float smooth = 0;

    void Awake() override;
    void OnEnable() override;
    void Update() override;

    // Moves the current place off screen by the screen's size and starts the glide home.
    void OpenWindow();
    // Sends a vertical window up past the top of the screen.
    void CloseWindow();

  private:
    RectTransform* rectObject = nullptr;
    Vec2 anchoredPosition{};  // home
    Vec2 startingPosition{};  // where the window is now
    Vec2 tempPosition{};
};

}  // namespace sky

// The on-screen driving controls: held buttons for left, right, brake and gas drive the car; they
// hide while a panel covers the screen.
#pragma once

#include <vector>

#include "platform/core/core.h"

namespace sky {

class Button;
class MobileInputs;

class TouchDriveControls : public Component {
    SKY_COMPONENT(TouchDriveControls)
  public:
    Button* left = nullptr;
    Button* right = nullptr;
    Button* brake = nullptr;
    Button* gas = nullptr;
    // The active car's inputs; set by the car set-up.
    MobileInputs* inputs = nullptr;
    // While any of these is shown the buttons are hidden and let go.
    std::vector<GameObject*> coveringPanels;

    void Update() override;
    void OnDisable() override;

  private:
    void ShowButtons(bool show);

    // Writes only when what is held changes.
    int held_ = 0;
};

}  // namespace sky

// The on-screen driving controls: held buttons for left, right, brake and gas drive the car; they
// hide while a panel covers the screen.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/vehicle/drive_control.h"

namespace sky {

class Button;
class MobileInputs;

class TouchDriveControls : public DriveControl {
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

    // Before physics: the buttons under a finger that is down drive the car in this frame.
    void WriteInputs() override;
    void Update() override;

  private:
    bool Covered() const;
    void ShowButtons(bool show);
};

}  // namespace sky

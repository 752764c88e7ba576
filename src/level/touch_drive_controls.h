// The on-screen driving controls: held buttons for left, right, brake and gas drive the car.
#pragma once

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

    void Update() override;
    void OnDisable() override;

  private:
    // Writes only when what is held changes, so that it never overrides another driver.
    int held_ = 0;
};

}  // namespace sky

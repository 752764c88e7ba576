// LeftRightMove: a platform that sways on a sine wave about where it was last enabled.
#pragma once

#include "platform/core/core.h"

namespace sky {

class LeftRightMove : public Component {
    SKY_COMPONENT(LeftRightMove)
  public:
    float delta = 1.5f;
    // Radians per second on each local axis; 0 leaves that axis alone.
    float Xspeed = 0, Yspeed = 0, Zspeed = 0;

    void OnEnable() override;
    void FixedUpdate() override;

  private:
    Vec3 startPos{};
};

}  // namespace sky

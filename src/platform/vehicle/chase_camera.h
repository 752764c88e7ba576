// The chase camera: behind and above its target at a distance, height and pitch, turning calmly.
#pragma once

#include "platform/core/object.h"

namespace sky {

class ChaseCamera : public Component {
    SKY_COMPONENT(ChaseCamera)
  public:
    GameObject* target = nullptr;
    float distance = 6.5f;    // behind the target, along its heading on the ground plane
    float height = 1.5f;      // above the target
    float pitchAngle = 5;     // degrees, looking down
    float yawFollowRate = 4;  // per second, how fast the view swings behind a turning car

    // Places the camera now; LateUpdate calls it with the frame time.
    void Follow(float dt);
    void LateUpdate() override;

  private:
    bool placed_ = false;
    float yaw_ = 0;
};

}  // namespace sky

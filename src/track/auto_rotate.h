// AutoRotate: a piece that turns into its new rotation when the car arrives.
#pragma once

#include "platform/core/core.h"

namespace sky {

class AutoRotate : public Component {
    SKY_COMPONENT(AutoRotate)
  public:
    static AutoRotate* instance;

    GameObject* ObjectToRotate = nullptr;
    Vec3 newRotation{};  // local Euler angles, degrees

    void Awake() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky

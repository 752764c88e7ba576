// AutoMove: a piece that sinks out of sight at the start and rises back when the car arrives.
#pragma once

#include "platform/core/core.h"

namespace sky {

class AutoMove : public Component {
    SKY_COMPONENT(AutoMove)
  public:
    static AutoMove* instance;

    GameObject* ObjectToRotate = nullptr;
    Vec3 startingPosition{};

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky

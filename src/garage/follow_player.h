// The garage camera rig: follows the garage car's place and turns towards its rotation plus an
// orbit offset that the drag input sets.
#pragma once

#include "platform/core/core.h"

namespace sky {

class FollowPlayer : public Component {
    SKY_COMPONENT(FollowPlayer)
  public:
    float damping = 0;
    static FollowPlayer* instance;
    GameObject* player = nullptr;
    // Degrees: x pitch (kept within low..high), y yaw, z always 0.
    Vec3 offset{};
    int low = 0;
    int high = 0;
    Vec3 playerRotation{};

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Component-wise interpolation of two rotations, renormalised; t is taken within 0..1.
    static Quat Lerp(Quat from, Quat to, float t);
};

}  // namespace sky

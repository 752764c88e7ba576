// The garage camera's input: a one-finger drag on free screen space sets the rig's yaw and
// pitch; otherwise the rig spins slowly and the garage controls show.
#pragma once

#include "platform/core/core.h"

namespace sky {

class FollowPlayer;

class CameraFollowScript : public Component {
    SKY_COMPONENT(CameraFollowScript)
  public:
    // Degrees added to the rig's yaw each idle frame.
    static constexpr float kIdleSpin = 0.05f;

    GameObject* Canvas = nullptr;
    bool can = false;
    static CameraFollowScript* instance;
    // The rig whose orbit offset the drags and the idle spin set.
    FollowPlayer* followPlayer = nullptr;
    // While true drags are ignored and the idle spin runs; the paint shop holds it.
    bool isInControl = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // For the scene set-up's controls: the paint panel's buttons take and give back control.
    void SetInControl(bool on) { isInControl = on; }

  private:
    bool IsPointerOverUIObject();

    Vec3 firstpoint{};
    Vec3 secondpoint{};
    float xAngle = 0;
    float yAngle = 0;
    float xAngTemp = 0;
    float yAngTemp = 0;
};

}  // namespace sky

// One wheel of a vehicle: whether it touches the ground, and its pose for drawing.
#pragma once

#include "platform/core/object.h"

namespace sky {

class VehicleController;

// How wheels report ground contact: from physics, or forced (scenario runs).
enum class WheelContact { Auto = 0, Off = 1, On = 2 };

class WheelCollider : public Component {
    SKY_COMPONENT(WheelCollider)
  public:
    // Applies to every wheel; the scenario runner's "wheels auto|off|on".
    static WheelContact contactOverride;

    // Touching a surface this step, unless forced.
    bool isGrounded() const;
    // What physics says, whatever the override.
    bool physicsGrounded() const { return grounded_; }

    // The wheel's world pose (suspension and steering applied, spin included) for the renderer.
    Vec3 wheelPosition() const { return position_; }
    Quat wheelRotation() const { return rotation_; }
    float steerAngle() const { return steerAngle_; }              // degrees, + turns right
    float suspensionCompression() const { return compression_; }  // m
    Vec3 contactPoint() const { return contactPoint_; }
    Vec3 contactNormal() const { return contactNormal_; }

    bool isFront() const;
    bool isLeft() const;

  private:
    friend class VehicleController;
    friend class VehicleAction;

    bool grounded_ = false;
    Vec3 position_{};
    Quat rotation_{};
    float steerAngle_ = 0;
    float compression_ = 0;
    Vec3 contactPoint_{};
    Vec3 contactNormal_{0, 1, 0};
    int index_ = -1;
};

}  // namespace sky

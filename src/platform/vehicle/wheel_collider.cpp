// The wheel's contact report and description.
#include "platform/vehicle/wheel_collider.h"

namespace sky {

// Answers whether a wheel touches the ground and where on the car it sits. Contact comes from a
// private flag that the friend classes can set, unless the one static override forces the answer
// for every wheel; the place comes from the signs of the wheel's local position.
WheelContact WheelCollider::contactOverride = WheelContact::Auto;

const ClassInfo& WheelCollider::StaticInfo() {
    static const ClassInfo info =
        Describe<WheelCollider>("WheelCollider")
            .Static("contactOverride", &WheelCollider::contactOverride)
            .Computed("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); })
            .Computed("steerAngle", [](const WheelCollider& w) { return w.steerAngle(); });
    return info;
}

bool WheelCollider::isGrounded() const {
    switch (contactOverride) {
        case WheelContact::Off:
            return false;
        case WheelContact::On:
            return true;
        case WheelContact::Auto:
            break;
    }
    return grounded_;
}

// The comparison is strict, so a wheel at local z 0 is not front, just as one at x 0 is not left.
bool WheelCollider::isFront() const {
    return transform().localPosition().z > 0;
}

bool WheelCollider::isLeft() const {
    return transform().localPosition().x < 0;
}

}  // namespace sky

// The chase camera's placement.
#include "platform/vehicle/chase_camera.h"

#include <algorithm>
#include <cmath>

#include "platform/core/time.h"

namespace sky {

namespace {
// Keeps the camera at a fixed distance and height from its target and eases only the heading, held
// in yaw_ between frames. LateUpdate passes the frame time to Follow, which updates the heading
// first, then derives both position and rotation from it. The target's pitch and roll do not tilt
// the view.
constexpr float kPi = 3.14159265358979f;
constexpr float kRadToDeg = 180.0f / kPi;
}  // namespace

const ClassInfo& ChaseCamera::StaticInfo() {
    static const ClassInfo info = Describe<ChaseCamera>("ChaseCamera")
                                      .Field("target", &ChaseCamera::target)
                                      .Field("distance", &ChaseCamera::distance)
                                      .Field("height", &ChaseCamera::height)
                                      .Field("pitchAngle", &ChaseCamera::pitchAngle)
                                      .Field("yawFollowRate", &ChaseCamera::yawFollowRate);
    return info;
}

void ChaseCamera::LateUpdate() {
    Follow(Time::deltaTime());
}

void ChaseCamera::Follow(float dt) {
    if (!target) return;
    const Transform& t = target->transform();
    const Vec3 fwd = t.forward();
    // A car pointing straight up or down keeps the last heading.
    if (fwd.x * fwd.x + fwd.z * fwd.z > 1e-4f) {
        // Heading measured from +z toward +x, so a forward of (1, 0, 0) gives 90 degrees.
        const float want = std::atan2(fwd.x, fwd.z) * kRadToDeg;
        if (!placed_) {
            yaw_ = want;
        } else {
            // Picks the shorter way round: from 170 to -170 the raw difference of -340 becomes 20.
            const float diff = std::remainder(want - yaw_, 360.0f);
            // The cap at 1 stops a long frame from swinging past the wanted heading.
            yaw_ += diff * std::min(1.0f, yawFollowRate * dt);
        }
    }
    placed_ = true;
    const float yawRad = yaw_ / kRadToDeg;
    const Vec3 behind{-std::sin(yawRad) * distance, height, -std::cos(yawRad) * distance};
    transform().SetPosition(t.position() + behind);
    transform().SetRotation(Quat::Euler({pitchAngle, yaw_, 0}));
}

}  // namespace sky

// The reference driver: follows a centre line at its speeds through the car's mobile inputs only.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/vehicle/drive_control.h"

namespace sky {

class VehicleController;

struct PathPoint {
    Vec3 point;
    float speed = 0;  // km/h to hold there
};

class ReferenceDriver : public DriveControl {
    SKY_COMPONENT(ReferenceDriver)
  public:
    VehicleController* vehicle = nullptr;  // found on the same object when not set
    std::vector<PathPoint> path;

    // Pursuit: aims at the centre line this far ahead (m), plus lookaheadPerSpeed per m/s.
    float lookahead = 5;
    float lookaheadPerSpeed = 0.45f;
    // Braking it plans with when a slower point lies ahead, m/s^2.
    float planBraking = 6;
    // Pedal response to a speed error, per km/h.
    float gasGain = 0.15f;
    float brakeGain = 0.08f;

    // Sets the inputs for the frame's physics steps from where the car is now.
    void Drive();
    void WriteInputs() override { Drive(); }
    void OnDisable() override;

    // Index of the path segment the car is on, and whether it has passed the last point.
    int segment() const { return segment_; }
    bool reachedEnd() const { return reachedEnd_; }
    // Distance from the car to the centre line at the last step (m).
    float offset() const { return offset_; }
    // What the driver asked for at the last step.
    float targetSpeed() const { return targetSpeed_; }

  private:
    // Where along the path the point lies: segment index and the projection.
    void Locate(Vec3 position);
    Vec3 PointAhead(float distance) const;
    float PlannedSpeed(float horizon) const;

    int segment_ = 0;
    float along_ = 0;  // metres along the current segment
    bool reachedEnd_ = false;
    float offset_ = 0;
    float targetSpeed_ = 0;
};

}  // namespace sky

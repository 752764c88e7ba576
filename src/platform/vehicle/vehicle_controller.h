// The car: a raycast vehicle on the object's rigid body, driven by its mobile inputs.
#pragma once

#include <array>
#include <memory>

#include "platform/core/object.h"
#include "platform/vehicle/vehicle_tuning.h"
#include "platform/vehicle/wheel_collider.h"

namespace sky {

class MobileInputs;
class Rigidbody;
class VehicleAction;

class VehicleController : public Component {
    SKY_COMPONENT(VehicleController)
  public:
    VehicleController();
    ~VehicleController() override;

    // Replaces the tuning; maximum speed and high-speed steering follow it.
    void SetTuning(const VehicleTuning& tuning);
    const VehicleTuning& tuning() const { return tuning_; }

    // The car's specs set these two (km/h and degrees).
    float maxSpeed = 160;
    float highSpeedSteerAngle = 12;

    // Speed over ground in km/h, and signed speed along the car's heading.
    float speed() const { return speedKmh_; }
    float forwardSpeed() const { return forwardKmh_; }
    // All four wheels touch a surface (with the wheels' contact override applied).
    bool allWheelsGrounded() const;
    bool anyWheelGrounded() const;
    // Front wheels' current angle, degrees (+ right).
    float steerAngle() const { return steerDeg_; }

    // The wheels in the order front-left, front-right, rear-left, rear-right; set by the car's
    // set-up, or found among the children on the first step.
    WheelCollider* wheelFL = nullptr;
    WheelCollider* wheelFR = nullptr;
    WheelCollider* wheelBL = nullptr;
    WheelCollider* wheelBR = nullptr;
    // The inputs that drive the car; found on the same object when not set.
    MobileInputs* inputs = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class VehicleAction;

    VehicleTuning tuning_;
    std::unique_ptr<VehicleAction> action_;
    float speedKmh_ = 0;
    float forwardKmh_ = 0;
    float steerDeg_ = 0;
};

}  // namespace sky

// The car's driving inputs: every device and the reference driver feed them; gas and brake can be
// forced.
#pragma once

#include <vector>

#include "platform/core/object.h"
#include "platform/vehicle/drive_input.h"

namespace sky {

class MobileInputs : public Component {
    SKY_COMPONENT(MobileInputs)
  public:
    // The device state the backend keeps up to date (null: no device, e.g. headless runs).
    static void SetDevice(const DriveInputState* state);
    static const DriveInputState* device();
    // Every enabled car's inputs, in creation order.
    static const std::vector<MobileInputs*>& Live();

    // What the driving controls say for this frame's physics steps: the device's keys and
    // stick, and the on-screen pedals' touch fields, written once a frame before physics.
    DriveInputState controls;
    // Starts the frame's controls from the device's state (the driving controls' turn).
    void ReadDevice();

    // Resolved inputs as the car uses them this step.
    float gas() const { return gas_; }      // 0..1
    float brake() const { return brake_; }  // 0..1
    float steer() const { return steer_; }  // -1 (left) .. 1 (right)
    // The two shares of steer(): keys and touch (swung over time), and the stick with the
    // reference driver. The car narrows the first with speed.
    float keySteer() const { return digitalSteer_; }
    float stickSteer() const { return analogSteer_; }
    bool handbrake() const { return handbrake_; }
    // A brake from a forced value never turns into reverse.
    bool brakeForced() const { return forceBrake; }

    // Forcing holds the value whatever the devices say (e.g. full brake after the finish).
    bool forceGas = false;
    float forcedGas = 0;
    bool forceBrake = false;
    float forcedBrake = 0;
    void ForceGas(float value);
    void ForceBrake(float value);
    void ReleaseForced();

    // The reference driver's channel: analog values, added to the devices' own.
    void SetDriverInput(float gas, float brake, float steer);
    void ClearDriverInput() { SetDriverInput(0, 0, 0); }

    // How fast a digital (key, touch) steer input swings, and returns to centre, per second.
    float steerRate = 2.0f;
    float steerReturnRate = 5.0f;

    void OnEnable() override;
    void OnDisable() override;

    // Combines the frame's controls with the driver's channel and the forced values; the
    // vehicle calls it once per physics step.
    void Resolve(float dt);
    // Resolves from an explicit device state (tests and replays).
    void Resolve(float dt, const DriveInputState* state);

  private:
    float gas_ = 0, brake_ = 0, steer_ = 0;
    bool handbrake_ = false;
    float digitalSteer_ = 0;
    float analogSteer_ = 0;
    float driverGas_ = 0, driverBrake_ = 0, driverSteer_ = 0;
};

}  // namespace sky

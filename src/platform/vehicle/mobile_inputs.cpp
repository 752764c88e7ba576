// Combining keyboard, gamepad, touch and the reference driver into one set of inputs.
#include "platform/vehicle/mobile_inputs.h"

#include <algorithm>
#include <cmath>

#include "platform/core/live_list.h"

namespace sky {

namespace {

// Merges keyboard, gamepad, touch, driver and forced values into one gas, brake, steer and
// handbrake per car. The device state is shared by all cars through this pointer, which is not
// owned, so the state must outlive its use here. ReadDevice copies it into a car's controls,
// on-screen controls then write over that copy, and Resolve combines the result with the driver's
// values. Forced gas and brake are applied last and win over everything else.
const DriveInputState* gDevice = nullptr;

LiveList<MobileInputs>& Registered() {
    // Built on first use, so it is ready whenever the first component registers.
    static LiveList<MobileInputs> list;
    return list;
}

float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

// Moves value toward target by at most step.
float Approach(float value, float target, float step) {
    // Stops exactly at the target: from 0.9 toward 1 with a step of 0.3 gives 1. The step must not
    // be negative.
    if (value < target) return std::min(value + step, target);
    return std::max(value - step, target);
}

}  // namespace

const ClassInfo& MobileInputs::StaticInfo() {
    static const ClassInfo info =
        Describe<MobileInputs>("MobileInputs")
            .Field("forceGas", &MobileInputs::forceGas)
            .Field("forcedGas", &MobileInputs::forcedGas)
            .Field("forceBrake", &MobileInputs::forceBrake)
            .Field("forcedBrake", &MobileInputs::forcedBrake)
            .Field("steerRate", &MobileInputs::steerRate)
            .Field("steerReturnRate", &MobileInputs::steerReturnRate)
            .Computed("gas", [](const MobileInputs& m) { return m.gas(); })
            .Computed("brake", [](const MobileInputs& m) { return m.brake(); })
            .Computed("steer", [](const MobileInputs& m) { return m.steer(); })
            .Op("ReleaseForced", &MobileInputs::ReleaseForced);
    return info;
}

void MobileInputs::SetDevice(const DriveInputState* state) {
    gDevice = state;
}
const DriveInputState* MobileInputs::device() {
    return gDevice;
}

const std::vector<MobileInputs*>& MobileInputs::Live() {
    return Registered().items();
}

void MobileInputs::OnEnable() {
    Registered().Join(*this);
}

void MobileInputs::OnDisable() {
    Registered().Leave(*this);
    // Nothing held stays held for the next time the car drives.
    controls = {};
}

void MobileInputs::ReadDevice() {
    // Replaces the whole struct, touch fields included, so anything written before this call is
    // lost. With no device everything reads as released.
    controls = gDevice ? *gDevice : DriveInputState{};
}

void MobileInputs::ForceGas(float value) {
    forceGas = true;
    // Clamped here because Resolve passes the forced value on as it is. It holds until
    // ReleaseForced clears the flag.
    forcedGas = Clamp01(value);
}

void MobileInputs::ForceBrake(float value) {
    forceBrake = true;
    forcedBrake = Clamp01(value);
}

void MobileInputs::ReleaseForced() {
    forceGas = false;
    forceBrake = false;
}

void MobileInputs::SetDriverInput(float gas, float brake, float steer) {
    // The driver's values are kept until the next call; Resolve does not clear them.
    driverGas_ = Clamp01(gas);
    driverBrake_ = Clamp01(brake);
    driverSteer_ = std::clamp(steer, -1.0f, 1.0f);
}

void MobileInputs::Resolve(float dt) {
    Resolve(dt, &controls);
}

void MobileInputs::Resolve(float dt, const DriveInputState* s) {
    // Starts from the driver's values, which are all that remain, apart from forced ones, when s
    // is null.
    float gas = driverGas_, brake = driverBrake_, analogSteer = driverSteer_;
    bool keyGas = false, keyBrake = false, keyLeft = false, keyRight = false;
    bool handbrake = false;
    if (s) {
        keyGas = s->up || s->w || s->touchGas;
        keyBrake = s->down || s->s || s->touchBrake;
        keyLeft = s->left || s->a || s->touchLeft;
        keyRight = s->right || s->d || s->touchRight;
        gas = std::max(gas, Clamp01(s->padGas));
        brake = std::max(brake, Clamp01(s->padBrake));
        handbrake = s->space || s->padHandbrake;
        // The stick adds to the driver's steering, while gas and brake take the larger source. A
        // driver at 0.5 and a stick at 0.8 make 1.3, which is clamped below.
        analogSteer += std::clamp(s->padSteer, -1.0f, 1.0f);
    }
    gas = std::max(gas, keyGas ? 1.0f : 0.0f);
    brake = std::max(brake, keyBrake ? 1.0f : 0.0f);
    // Left and right held together cancel to 0, which counts as letting go.
    const float digital = (keyRight ? 1.0f : 0.0f) - (keyLeft ? 1.0f : 0.0f);
    // Keys and touch are all-or-nothing, so they swing the wheel over a few tenths of a second;
    // letting go or reversing returns it faster.
    const bool returning = digital == 0 || digital * digitalSteer_ < 0;
    digitalSteer_ =
        Approach(digitalSteer_, digital, (returning ? steerReturnRate : steerRate) * dt);
    analogSteer_ = std::clamp(analogSteer, -1.0f, 1.0f);
    steer_ = std::clamp(digitalSteer_ + analogSteer, -1.0f, 1.0f);
    gas_ = forceGas ? forcedGas : gas;
    // The handbrake also counts as full brake, but a forced brake replaces both, so forcing 0
    // really releases the car.
    brake_ = forceBrake ? forcedBrake : std::max(brake, handbrake ? 1.0f : 0.0f);
    // Dropped under a forced brake so that a held handbrake cannot act beside it.
    handbrake_ = handbrake && !forceBrake;
}

}  // namespace sky

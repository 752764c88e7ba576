// Mobile inputs: every device feeds the same gas, brake and steering; forced values win.
#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/vehicle/drive_control.h"
#include "platform/vehicle/mobile_inputs.h"

namespace sky::testing {
namespace {

class MobileInputsTest : public ::testing::Test {
  protected:
    Engine engine;
    MobileInputs& inputs = GameObject::Create("Car").AddComponent<MobileInputs>();
};

TEST_F(MobileInputsTest, EachDeviceDrivesThePedals) {
    struct Case {
        const char* what;
        DriveInputState state;
        float gas, brake;
        bool handbrake;
    };
    auto with = [](auto set) {
        DriveInputState s;
        set(s);
        return s;
    };
    const Case cases[] = {
        {"nothing held", {}, 0, 0, false},
        {"up arrow", with([](auto& s) { s.up = true; }), 1, 0, false},
        {"W", with([](auto& s) { s.w = true; }), 1, 0, false},
        {"down arrow", with([](auto& s) { s.down = true; }), 0, 1, false},
        {"S", with([](auto& s) { s.s = true; }), 0, 1, false},
        {"space", with([](auto& s) { s.space = true; }), 0, 1, true},
        {"touch gas", with([](auto& s) { s.touchGas = true; }), 1, 0, false},
        {"touch brake", with([](auto& s) { s.touchBrake = true; }), 0, 1, false},
        {"pad triggers", with([](auto& s) {
             s.padGas = 0.4f;
             s.padBrake = 0.7f;
         }),
         0.4f, 0.7f, false},
        {"pad out of range", with([](auto& s) {
             s.padGas = 3;
             s.padBrake = -2;
         }),
         1, 0, false},
        {"pad button", with([](auto& s) { s.padHandbrake = true; }), 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        inputs.Resolve(Time::kFixedStep, &c.state);
        EXPECT_FLOAT_EQ(inputs.gas(), c.gas);
        EXPECT_FLOAT_EQ(inputs.brake(), c.brake);
        EXPECT_EQ(inputs.handbrake(), c.handbrake);
    }
}

TEST_F(MobileInputsTest, KeysSwingTheSteeringOverTimeAndTheStickSteersAtOnce) {
    DriveInputState s;
    s.right = true;
    inputs.Resolve(0.1f, &s);
    EXPECT_NEAR(inputs.steer(), 0.2f, 1e-5f);  // 2 per second: full in half a second
    for (int i = 0; i < 5; ++i) inputs.Resolve(0.1f, &s);
    EXPECT_FLOAT_EQ(inputs.steer(), 1.0f);
    s.right = false;
    s.a = true;  // reversing swings back at the faster return rate
    inputs.Resolve(0.1f, &s);
    EXPECT_NEAR(inputs.steer(), 0.5f, 1e-5f);
    s.a = false;
    s.touchLeft = s.touchRight = true;  // both held cancel out
    for (int i = 0; i < 3; ++i) inputs.Resolve(0.1f, &s);
    EXPECT_FLOAT_EQ(inputs.steer(), 0.0f);

    DriveInputState pad;
    pad.padSteer = -0.6f;
    inputs.Resolve(0.02f, &pad);
    EXPECT_FLOAT_EQ(inputs.steer(), -0.6f);
    // The car narrows the keys' share with speed, not the stick's.
    EXPECT_FLOAT_EQ(inputs.stickSteer(), -0.6f);
    EXPECT_FLOAT_EQ(inputs.keySteer(), 0.0f);
}

TEST_F(MobileInputsTest, TheDriverChannelAddsToTheDevicesAndForcedValuesWinOverBoth) {
    inputs.SetDriverInput(0.5f, 0, -0.3f);
    DriveInputState s;
    s.padSteer = 0.1f;
    inputs.Resolve(0.02f, &s);
    EXPECT_FLOAT_EQ(inputs.gas(), 0.5f);
    EXPECT_NEAR(inputs.steer(), -0.2f, 1e-6f);

    s.up = true;
    inputs.ForceGas(0);
    inputs.ForceBrake(1);
    inputs.Resolve(0.02f, &s);
    EXPECT_EQ(inputs.gas(), 0.0f);
    EXPECT_EQ(inputs.brake(), 1.0f);
    EXPECT_TRUE(inputs.brakeForced());
    s.space = true;  // a forced brake is never the handbrake
    inputs.Resolve(0.02f, &s);
    EXPECT_FALSE(inputs.handbrake());

    inputs.ReleaseForced();
    inputs.Resolve(0.02f, &s);
    EXPECT_EQ(inputs.gas(), 1.0f);
    EXPECT_FALSE(inputs.brakeForced());
}

TEST_F(MobileInputsTest, EachFrameTheControlsStartFromTheDeviceBeforePhysics) {
    DriveControlsPhase driving;
    engine.AddSystem(&driving);
    DriveInputState device;
    device.w = true;
    MobileInputs::SetDevice(&device);
    engine.Frame();
    inputs.Resolve(0.02f);
    EXPECT_EQ(inputs.gas(), 1.0f) << "the key held as the frame began";

    // What the device says later in the frame waits for the next frame's controls.
    device.w = false;
    inputs.Resolve(0.02f);
    EXPECT_EQ(inputs.gas(), 1.0f);
    engine.Frame();
    inputs.Resolve(0.02f);
    EXPECT_EQ(inputs.gas(), 0.0f);

    // A pedal written last frame and not this one lets go; without a device nothing is held.
    inputs.controls.touchGas = true;
    MobileInputs::SetDevice(nullptr);
    engine.Frame();
    inputs.Resolve(0.02f);
    EXPECT_EQ(inputs.gas(), 0.0f);
    engine.RemoveSystem(&driving);
}

}  // namespace
}  // namespace sky::testing

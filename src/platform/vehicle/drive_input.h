// Driving controls as the player holds them. The windowed backend writes the keys and the gamepad
// of its device state; each car's inputs copy that once a frame before physics, and the on-screen
// controls write the touch fields of the car's copy.
#pragma once

namespace sky {

struct DriveInputState {
    // Keyboard: arrows and WASD steer and drive, space brakes.
    bool up = false, down = false, left = false, right = false;
    bool w = false, a = false, s = false, d = false;
    bool space = false;
    // Gamepad: left stick x steers, right trigger is gas, left trigger brakes, south button brakes.
    float padSteer = 0;
    float padGas = 0;
    float padBrake = 0;
    bool padHandbrake = false;
    // On-screen controls: held buttons.
    bool touchLeft = false, touchRight = false, touchGas = false, touchBrake = false;
};

}  // namespace sky

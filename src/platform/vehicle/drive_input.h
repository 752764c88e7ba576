// Driving controls as the devices report them; the windowed backend and the touch controls write
// it.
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

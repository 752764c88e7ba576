// Pointer, touch, keyboard and gamepad handling.
#include "platform/sdl/device_input.h"

#include "platform/input/input.h"
#include "platform/vehicle/mobile_inputs.h"

namespace sky {

DeviceInput::DeviceInput() {
    MobileInputs::SetDevice(&drive_);
}

DeviceInput::~DeviceInput() {
    MobileInputs::SetDevice(nullptr);
    if (pad_) SDL_GameControllerClose(pad_);
}

void DeviceInput::Down(Vec2 p) {
    filtered_ = filter_ && filter_(0, p);
    if (!filtered_) Input::PointerDown(p);
}

void DeviceInput::Move(Vec2 p) {
    if (filtered_ || (filter_ && filter_(1, p))) return;
    Input::PointerMove(p);
}

void DeviceInput::Up(Vec2 p) {
    const bool wasFiltered = filtered_;
    filtered_ = false;
    if (filter_ && filter_(2, p)) return;
    if (!wasFiltered) Input::PointerUp();
}

void DeviceInput::Handle(const SDL_Event& e, int width, int height) {
    const auto flip = [height](float x, float y) {
        return Vec2{x, static_cast<float>(height) - y};
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events handle those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            Down(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            Move(flip(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                break;
            mouseHeld_ = false;
            Up(flip(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        // The game reads one pointer: the first finger down, until it lifts.
        case SDL_FINGERDOWN:
            if (fingerHeld_ || mouseHeld_) break;
            fingerHeld_ = true;
            finger_ = e.tfinger.fingerId;
            Down(flip(e.tfinger.x * width, e.tfinger.y * height));
            break;
        case SDL_FINGERMOTION:
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            Move(flip(e.tfinger.x * width, e.tfinger.y * height));
            break;
        case SDL_FINGERUP:
            if (!fingerHeld_ || e.tfinger.fingerId != finger_) break;
            fingerHeld_ = false;
            Up(flip(e.tfinger.x * width, e.tfinger.y * height));
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL lifts every held key when the window loses focus, so none sticks.
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                held_[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            if (!pad_) pad_ = SDL_GameControllerOpen(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (pad_ &&
                SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad_)) == e.cdevice.which) {
                SDL_GameControllerClose(pad_);
                pad_ = nullptr;
            }
            break;
        default:
            break;
    }
}

void DeviceInput::Poll() {
    const auto& k = held_;
    drive_.up = k[SDL_SCANCODE_UP];
    drive_.down = k[SDL_SCANCODE_DOWN];
    drive_.left = k[SDL_SCANCODE_LEFT];
    drive_.right = k[SDL_SCANCODE_RIGHT];
    drive_.w = k[SDL_SCANCODE_W];
    drive_.a = k[SDL_SCANCODE_A];
    drive_.s = k[SDL_SCANCODE_S];
    drive_.d = k[SDL_SCANCODE_D];
    drive_.space = k[SDL_SCANCODE_SPACE];
    drive_.padSteer = drive_.padGas = drive_.padBrake = 0;
    drive_.padHandbrake = false;
    if (!pad_) return;
    const auto axis = [this](SDL_GameControllerAxis a) {
        const float v = SDL_GameControllerGetAxis(pad_, a) / 32767.0f;
        return v > 1 ? 1.0f : v < -1 ? -1.0f : v;
    };
    const float steer = axis(SDL_CONTROLLER_AXIS_LEFTX);
    // A small dead zone: worn sticks rest slightly off centre.
    drive_.padSteer = steer > 0.12f || steer < -0.12f ? steer : 0;
    drive_.padGas = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    drive_.padBrake = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    drive_.padHandbrake = SDL_GameControllerGetButton(pad_, SDL_CONTROLLER_BUTTON_A);
}

}  // namespace sky

// Pointer, touch, keyboard and gamepad handling.
#include "platform/sdl/device_input.h"

#include <climits>

#include "platform/input/input.h"
#include "platform/vehicle/mobile_inputs.h"

namespace sky {

// Keeps the current state of pointers, keys and one gamepad from SDL events, and hands it on in
// two ways. Pointer events go straight from Handle to Down, Move or Up, where the filter may take
// them before Input sees them. Keys are only remembered in Handle; Poll copies them, with the
// pad's axes, into the driving state. MobileInputs is given a pointer to that state, so the object
// must stay at one address while it lives.
DeviceInput::DeviceInput() {
    MobileInputs::SetDevice(&drive_);
}

DeviceInput::~DeviceInput() {
    // MobileInputs was given a pointer into this object, so it is withdrawn before drive_ goes.
    MobileInputs::SetDevice(nullptr);
    if (pad_) SDL_GameControllerClose(pad_);
}

void DeviceInput::Down(int touch, Vec2 p) {
    if (filter_ && filter_(0, p)) {
        // Remembering the id keeps the rest of this touch from Input, which never saw it start.
        filtered_.insert(touch);
        return;
    }
    Input::TouchDown(touch, p);
}

void DeviceInput::Move(int touch, Vec2 p) {
    if (filtered_.count(touch) || (filter_ && filter_(1, p))) return;
    Input::TouchMove(touch, p);
}

void DeviceInput::Up(int touch, Vec2 p) {
    // Erased before the filter can return early, since ids come round again: the mouse is touch 0
    // at every press.
    const bool wasFiltered = filtered_.erase(touch) > 0;
    if (filter_ && filter_(2, p)) return;
    if (!wasFiltered) Input::TouchUp(touch);
}

int DeviceInput::TouchOf(SDL_FingerID finger) const {
    const auto it = fingers_.find(finger);
    return it == fingers_.end() ? 0 : it->second;
}

void DeviceInput::Handle(const SDL_Event& e, int width, int height) {
    const auto flip = [height](float x, float y) {
        return Vec2{x, static_cast<float>(height) - y};
    };
    // Mouse positions are in window coordinates; the game reads drawable pixels.
    const auto mouse = [&](Uint32 windowId, int x, int y) {
        // An unknown window leaves the scale at 1. With a 1600 by 1200 drawable on an 800 by 600
        // window, a click at (100, 50) scales to (200, 100) and flips to (200, 1100).
        int w = width, h = height;
        if (SDL_Window* window = SDL_GetWindowFromID(windowId)) SDL_GetWindowSize(window, &w, &h);
        const float sx = w > 0 ? static_cast<float>(width) / static_cast<float>(w) : 1.0f;
        const float sy = h > 0 ? static_cast<float>(height) / static_cast<float>(h) : 1.0f;
        return flip(static_cast<float>(x) * sx, static_cast<float>(y) * sy);
    };
    const auto finger = [&](const SDL_TouchFingerEvent& f) {
        // SDL gives finger positions as fractions from 0 to 1, so they need no window size.
        return flip(f.x * static_cast<float>(width), f.y * static_cast<float>(height));
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as synthetic mouse events; the finger events handle those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseHeld_ = true;
            Down(0, mouse(e.button.windowID, e.button.x, e.button.y));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseHeld_) break;
            Move(0, mouse(e.motion.windowID, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT ||
                !mouseHeld_)
                break;
            mouseHeld_ = false;
            Up(0, mouse(e.button.windowID, e.button.x, e.button.y));
            break;
        // Every finger is a touch of its own, from down to up, so each presses its own button.
        case SDL_FINGERDOWN: {
            // Finger ids start at 1, so 0 from TouchOf means an unknown finger; a second down for
            // a finger already held is ignored.
            if (TouchOf(e.tfinger.fingerId) != 0) break;
            const int touch = nextTouch_;
            // Wraps to 1 and not 0, which belongs to the mouse.
            nextTouch_ = nextTouch_ == INT_MAX ? 1 : nextTouch_ + 1;
            fingers_[e.tfinger.fingerId] = touch;
            Down(touch, finger(e.tfinger));
            break;
        }
        case SDL_FINGERMOTION:
            if (const int touch = TouchOf(e.tfinger.fingerId)) Move(touch, finger(e.tfinger));
            break;
        case SDL_FINGERUP:
            if (const int touch = TouchOf(e.tfinger.fingerId)) {
                fingers_.erase(e.tfinger.fingerId);
                // Ids start again from 1 once every finger is up.
                if (fingers_.empty()) nextTouch_ = 1;
                Up(touch, finger(e.tfinger));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // SDL lifts every held key when the window loses focus, so none sticks.
            if (e.key.keysym.scancode >= 0 && e.key.keysym.scancode < SDL_NUM_SCANCODES)
                held_[e.key.keysym.scancode] = e.type == SDL_KEYDOWN;
            break;
        case SDL_CONTROLLERDEVICEADDED:
            // The first pad is kept while others are ignored. SDL sends a device index here but an
            // instance id on removal, hence the lookup there.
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
    // Cleared at each poll, so a pad that was unplugged leaves no steering or gas behind.
    drive_.padSteer = drive_.padGas = drive_.padBrake = 0;
    drive_.padHandbrake = false;
    if (!pad_) return;
    const auto axis = [this](SDL_GameControllerAxis a) {
        // SDL's axes run from -32768 to 32767, so full left comes out just below -1 and is
        // clamped.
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

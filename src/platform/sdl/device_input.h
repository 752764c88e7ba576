// Turns SDL's events into the game's input: the mouse as one touch, fingers, keys and gamepads.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>

#include "platform/core/math.h"
#include "platform/vehicle/drive_input.h"

namespace sky {

class DeviceInput {
  public:
    // Screen pixels with the origin at the bottom left; true when the receiver took the event.
    using PointerFilter = std::function<bool(int kind, Vec2 position)>;

    DeviceInput();
    ~DeviceInput();

    // An ad over the game sees pointer events first.
    void SetFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // One SDL event; window height converts SDL's top-left origin.
    void Handle(const SDL_Event& event, int windowWidth, int windowHeight);
    // Reads held keys and the gamepad into the driving state; once a frame.
    void Poll();
    const DriveInputState& drive() const { return drive_; }

  private:
    void Down(Vec2 p);
    void Move(Vec2 p);
    void Up(Vec2 p);

    PointerFilter filter_;
    DriveInputState drive_;
    SDL_GameController* pad_ = nullptr;
    bool mouseHeld_ = false;
    SDL_FingerID finger_ = 0;
    bool fingerHeld_ = false;
    bool filtered_ = false;
    // Held keys from the key events, so that keys a tester's script pushes drive as real ones.
    std::array<bool, SDL_NUM_SCANCODES> held_{};
};

}  // namespace sky

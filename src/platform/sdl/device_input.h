// Turns SDL's events into the game's input: the mouse as one touch, every finger as a touch of
// its own, keys and gamepads.
#pragma once

#include <SDL.h>

#include <array>
#include <functional>
#include <map>
#include <set>

#include "platform/core/math.h"
#include "platform/vehicle/drive_input.h"

namespace sky {

class DeviceInput {
  public:
    // Screen pixels with the origin at the bottom left; true when the receiver took the event.
    using PointerFilter = std::function<bool(int kind, Vec2 position)>;

    DeviceInput();
    ~DeviceInput();

    // An ad over the game sees pointer events first, each touch's from its start to its end.
    void SetFilter(PointerFilter filter) { filter_ = std::move(filter); }
    // One SDL event; the drawable size converts SDL's top-left origin and, where window
    // coordinates are not pixels (a browser page at a device pixel ratio), the scale.
    void Handle(const SDL_Event& event, int drawableWidth, int drawableHeight);
    // Reads held keys and the gamepad into the driving state; once a frame.
    void Poll();
    const DriveInputState& drive() const { return drive_; }

  private:
    // Touch 0 is the mouse; fingers get 1, 2, ... while they are down.
    void Down(int touch, Vec2 p);
    void Move(int touch, Vec2 p);
    void Up(int touch, Vec2 p);
    int TouchOf(SDL_FingerID finger) const;

    PointerFilter filter_;
    DriveInputState drive_;
    SDL_GameController* pad_ = nullptr;
    bool mouseHeld_ = false;
    std::map<SDL_FingerID, int> fingers_;
    int nextTouch_ = 1;
    std::set<int> filtered_;  // touches the ad overlay took at their start
    // Held keys from the key events, so that keys a tester's script pushes drive as real ones.
    std::array<bool, SDL_NUM_SCANCODES> held_{};
};

}  // namespace sky

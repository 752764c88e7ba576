// Touch and pointer input as the game reads it; backends feed it between frames.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    // Cancel: the system took the touch away (a call, a gesture); it ends without a click.
    enum class Kind { Down, Move, Up, Cancel };
    Kind kind;
    Vec2 position;
    int id = 0;  // the touch's id; 0 is the mouse and the one-pointer calls
};

class Input {
  public:
    // Touches held this frame, and those that ended in it, oldest first.
    static int touchCount();
    static Touch GetTouch(int index);
    // Follows the first touch (the oldest held), and the mouse when nothing is held.
    static Vec2 mousePosition();
    // The first touch is held.
    static bool pointerHeld();

    // Backends and the scenario runner: one pointer (the mouse, or one finger), in screen pixels
    // with the origin at the bottom left. Queued, and applied in the frame's input phase. The
    // same as the touch calls below with id 0.
    static void PointerDown(Vec2 position);
    static void PointerMove(Vec2 position);
    static void PointerUp();

    // Every finger by its own id (any value but 0, unique while the finger is down), so that
    // each one presses its own button. Moves and ends of an id that is not down are ignored.
    static void TouchDown(int id, Vec2 position);
    static void TouchMove(int id, Vec2 position);
    static void TouchUp(int id);
    static void TouchCancel(int id);

    // The frame's held input, before physics: applies the queued events to the touches, so that
    // which fingers are down, and where, holds for the whole frame.
    static void ApplyFrameEvents();
    // The input phase: applies what is still queued (all of it when the frame's events were not
    // applied yet) and returns the frame's events for the UI, in order; an end carries the
    // touch's last position.
    static std::vector<PointerEvent> TakeFrameEvents();
    static void Reset();
};

}  // namespace sky

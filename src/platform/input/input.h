// Touch and pointer input as the game reads it; backends feed it between frames.
#pragma once

#include <vector>

#include "platform/core/math.h"

namespace sky {

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int fingerId = 0;
    Vec2 position{};
    Vec2 deltaPosition{};
    TouchPhase phase = TouchPhase::Began;
};

struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind;
    Vec2 position;
};

class Input {
  public:
    static int touchCount();
    static Touch GetTouch(int index);
    static Vec2 mousePosition();
    static bool pointerHeld();

    // Backends and the scenario runner: one pointer (mouse or first finger), in screen pixels
    // with the origin at the bottom left. Queued, and applied in the frame's input phase.
    static void PointerDown(Vec2 position);
    static void PointerMove(Vec2 position);
    static void PointerUp();

    // The input phase: applies the queued events and returns them for the UI, in order.
    static std::vector<PointerEvent> TakeFrameEvents();
    static void Reset();
};

}  // namespace sky

// One pointer, seen as a touch with phases across frames.
#include "platform/input/input.h"

namespace sky {
namespace {

struct InputState {
    std::vector<PointerEvent> queued;
    bool held = false;
    bool endedThisFrame = false;
    Touch touch;
    Vec2 mouse{};
};

InputState& S() {
    static InputState s;
    return s;
}

}  // namespace

int Input::touchCount() {
    return S().held || S().endedThisFrame ? 1 : 0;
}

Touch Input::GetTouch(int index) {
    return index == 0 ? S().touch : Touch{};
}

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::pointerHeld() {
    return S().held;
}

void Input::PointerDown(Vec2 position) {
    S().queued.push_back({PointerEvent::Kind::Down, position});
}

void Input::PointerMove(Vec2 position) {
    S().queued.push_back({PointerEvent::Kind::Move, position});
}

void Input::PointerUp() {
    S().queued.push_back({PointerEvent::Kind::Up, S().mouse});
}

std::vector<PointerEvent> Input::TakeFrameEvents() {
    InputState& s = S();
    std::vector<PointerEvent> events;
    events.swap(s.queued);
    s.endedThisFrame = false;
    const Vec2 before = s.touch.position;
    bool moved = false;
    bool began = false;
    for (PointerEvent& e : events) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                s.held = true;
                began = true;
                s.touch.position = e.position;
                break;
            case PointerEvent::Kind::Move:
                moved = moved || !(e.position == s.touch.position);
                s.touch.position = e.position;
                break;
            case PointerEvent::Kind::Up:
                e.position = s.touch.position;
                if (s.held) s.endedThisFrame = true;
                s.held = false;
                break;
        }
        s.mouse = s.touch.position;
    }
    s.touch.deltaPosition = began ? Vec2{} : s.touch.position - before;
    if (s.endedThisFrame)
        s.touch.phase = TouchPhase::Ended;
    else if (began)
        s.touch.phase = TouchPhase::Began;
    else if (moved)
        s.touch.phase = TouchPhase::Moved;
    else
        s.touch.phase = TouchPhase::Stationary;
    return events;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace sky

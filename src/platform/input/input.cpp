// Touches by id, each with phases across frames; the mouse is touch 0.
#include "platform/input/input.h"

#include <algorithm>

namespace sky {
namespace {

struct TouchState {
    int id = 0;
    Vec2 position{};
    Vec2 before{};  // where it was when the frame began
    bool held = false;
    bool began = false;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
};

struct InputState {
    std::vector<PointerEvent> queued;
    // Applied this frame and waiting for the UI; frameBegun until the UI takes them.
    std::vector<PointerEvent> applied;
    bool frameBegun = false;
    std::vector<TouchState> touches;  // oldest first
    Vec2 mouse{};
};

InputState& S() {
    static InputState s;
    return s;
}

TouchState* Find(int id) {
    auto& touches = S().touches;
    auto it = std::find_if(touches.begin(), touches.end(),
                           [id](const TouchState& t) { return t.id == id; });
    return it == touches.end() ? nullptr : &*it;
}

TouchPhase PhaseOf(const TouchState& t) {
    if (t.ended) return t.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
    if (t.began) return TouchPhase::Began;
    return t.moved ? TouchPhase::Moved : TouchPhase::Stationary;
}

// Applies one event; false when it is dropped (a move or end of a touch that is not down).
bool Apply(PointerEvent& e) {
    InputState& s = S();
    TouchState* t = Find(e.id);
    switch (e.kind) {
        case PointerEvent::Kind::Down:
            if (!t) {
                s.touches.push_back({e.id, e.position, e.position});
                t = &s.touches.back();
            }
            t->held = true;
            t->began = true;
            t->ended = t->canceled = false;
            t->position = e.position;
            break;
        case PointerEvent::Kind::Move:
            if (!t || !t->held) {
                // The mouse moves without a button: only the pointer position follows.
                if (e.id != 0) return false;
                s.mouse = e.position;
                return true;
            }
            t->moved = t->moved || !(e.position == t->position);
            t->position = e.position;
            break;
        case PointerEvent::Kind::Up:
        case PointerEvent::Kind::Cancel:
            if (!t || !t->held) return false;
            e.position = t->position;
            t->held = false;
            t->ended = true;
            t->canceled = e.kind == PointerEvent::Kind::Cancel;
            break;
    }
    return true;
}

void ApplyQueued(InputState& s) {
    std::vector<PointerEvent> queued;
    queued.swap(s.queued);
    for (PointerEvent& e : queued) {
        if (Apply(e)) s.applied.push_back(e);
    }
    if (!s.touches.empty()) s.mouse = s.touches.front().position;
}

}  // namespace

int Input::touchCount() {
    return static_cast<int>(S().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = S().touches;
    if (index < 0 || index >= static_cast<int>(touches.size())) return Touch{};
    const TouchState& t = touches[static_cast<std::size_t>(index)];
    return Touch{t.id, t.position, t.began ? Vec2{} : t.position - t.before, PhaseOf(t)};
}

Vec2 Input::mousePosition() {
    return S().mouse;
}

bool Input::pointerHeld() {
    const auto& touches = S().touches;
    return !touches.empty() && touches.front().held;
}

void Input::PointerDown(Vec2 position) {
    TouchDown(0, position);
}

void Input::PointerMove(Vec2 position) {
    TouchMove(0, position);
}

void Input::PointerUp() {
    TouchUp(0);
}

void Input::TouchDown(int id, Vec2 position) {
    S().queued.push_back({PointerEvent::Kind::Down, position, id});
}

void Input::TouchMove(int id, Vec2 position) {
    S().queued.push_back({PointerEvent::Kind::Move, position, id});
}

void Input::TouchUp(int id) {
    S().queued.push_back({PointerEvent::Kind::Up, {}, id});
}

void Input::TouchCancel(int id) {
    S().queued.push_back({PointerEvent::Kind::Cancel, {}, id});
}

void Input::ApplyFrameEvents() {
    InputState& s = S();
    if (!s.frameBegun) {
        // A new frame: touches that ended in the last one go, the others start a new phase.
        std::erase_if(s.touches, [](const TouchState& t) { return t.ended; });
        for (TouchState& t : s.touches) {
            t.before = t.position;
            t.began = t.moved = false;
        }
        s.applied.clear();
        s.frameBegun = true;
    }
    ApplyQueued(s);
}

std::vector<PointerEvent> Input::TakeFrameEvents() {
    ApplyFrameEvents();
    InputState& s = S();
    s.frameBegun = false;
    std::vector<PointerEvent> events;
    events.swap(s.applied);
    return events;
}

void Input::Reset() {
    S() = InputState{};
}

}  // namespace sky

// The pointer ray cast and press handling.
#include "platform/ui/event_system.h"

#include <algorithm>

#include "platform/input/input.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// Finds what lies under a screen point and turns touches into button states and clicks. DrawOrder
// flattens the active canvases, RaycastAll walks that list backwards and ButtonAt climbs from the
// first hit to a button. ApplyHeldInput works from the current touches and fills held_, while
// ProcessInput works from the frame's events and fills pressed_, matching each release to its
// press by touch id. Both lists hold bare pointers, which ObjectDestroyed drops when their object
// goes.
EventSystem* live = nullptr;

// Lists an object's graphics before its children's, so children come later in the drawing order.
// An inactive object cuts off its whole subtree.
void Collect(const GameObject& object, std::vector<Graphic*>& out) {
    if (!object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->isActiveAndEnabled())
            out.push_back(g);
    for (GameObject* child : object.children()) Collect(*child, out);
}

}  // namespace

EventSystem::EventSystem() {
    live = this;
    Engine::Get().AddSystem(this);
}

EventSystem::~EventSystem() {
    Engine::Get().RemoveSystem(this);
    // A newer EventSystem may have taken over the pointer, which must then survive this one's end.
    if (live == this) live = nullptr;
}

EventSystem* EventSystem::current() {
    return live;
}

std::vector<Graphic*> EventSystem::DrawOrder() {
    std::vector<Graphic*> out;
    for (Canvas* canvas : Canvas::ActiveCanvases()) Collect(canvas->gameObject(), out);
    return out;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vec2 screenPoint) {
    std::vector<GameObject*> hits;
    const std::vector<Graphic*> order = DrawOrder();
    // Last drawn is topmost, so the walk runs from the back of the list.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Graphic* g = *it;
        if (!g->raycastTarget) continue;
        const auto* rt = g->gameObject().GetComponent<RectTransform>();
        if (!rt || !rt->ScreenRectOnScreen().Contains(screenPoint)) continue;
        GameObject* object = &g->gameObject();
        // An object with two graphics under the point gets one entry: Collect lists them side by
        // side, so comparing with the last hit finds the repeat.
        if (hits.empty() || hits.back() != object) hits.push_back(object);
    }
    return hits;
}

Button* EventSystem::ButtonAt(Vec2 screenPoint) {
    const std::vector<GameObject*> hits = RaycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    for (GameObject* o = hits.front(); o; o = o->parent()) {
        if (auto* button = o->GetComponent<Button>()) {
            // The nearest button decides alone: if it cannot be pressed the answer is null, and no
            // button further up is tried.
            return button->interactable && button->isActiveAndEnabled() ? button : nullptr;
        }
    }
    return nullptr;
}

bool EventSystem::IsPointerOverUI(Vec2 screenPoint) {
    return !RaycastAll(screenPoint).empty();
}

// The press is erased before the rest are searched, or it would find itself. With two fingers on
// one button, lifting the first leaves pressed_ set until the second goes too.
void EventSystem::Release(std::size_t index) {
    Button* button = pressed_[index].button;
    pressed_.erase(pressed_.begin() + static_cast<std::ptrdiff_t>(index));
    button->pressed_ = std::any_of(pressed_.begin(), pressed_.end(),
                                   [button](const Press& p) { return p.button == button; });
}

std::function<void()>& EventSystem::ClickHook() {
    static std::function<void()> hook;
    return hook;
}

void EventSystem::SetClickHook(std::function<void()> hook) {
    ClickHook() = std::move(hook);
}

void EventSystem::ApplyHeldInput() {
    Input::ApplyFrameEvents();
    // The list is the record of which buttons were marked last frame, so the flags are cleared
    // through it before it is emptied.
    for (Button* button : held_) button->held_ = false;
    held_.clear();
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch touch = Input::GetTouch(i);
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) continue;
        // Looked up afresh from the touch's position, so a finger that slides onto a button holds
        // it, although ProcessInput counts a press only where the finger went down.
        Button* button = ButtonAt(touch.position);
        // A second finger on the same button is skipped, which keeps held_ free of duplicates.
        if (!button || button->held_) continue;
        button->held_ = true;
        held_.push_back(button);
    }
}

void EventSystem::ProcessInput() {
    for (const PointerEvent& e : Input::TakeFrameEvents()) {
        if (e.kind == PointerEvent::Kind::Move) continue;
        const auto it = std::find_if(pressed_.begin(), pressed_.end(),
                                     [&e](const Press& p) { return p.touch == e.id; });
        // Read out before Release, which erases the entry and makes the iterator invalid.
        Button* released = it == pressed_.end() ? nullptr : it->button;
        // Whatever the event is, other than a move, it ends this touch's earlier press; a second
        // Down with the same id therefore replaces the first.
        if (released) Release(static_cast<std::size_t>(it - pressed_.begin()));
        if (e.kind == PointerEvent::Kind::Down) {
            if (Button* button = ButtonAt(e.position)) {
                pressed_.push_back({e.id, button});
                button->pressed_ = true;
            }
        } else if (e.kind == PointerEvent::Kind::Up && released &&
                   ButtonAt(e.position) == released) {
            // Reached only when the finger lifts over the button it went down on. Sliding off, or
            // the button turning non-interactable meanwhile, ends the press without a click.
            if (ClickHook()) ClickHook()();
            released->onClick.Invoke();
        }
    }
}

// Reads each button's gameObject, so it has to run while the object's components still exist.
void EventSystem::ObjectDestroyed(GameObject& object) {
    std::erase_if(pressed_,
                  [&object](const Press& p) { return &p.button->gameObject() == &object; });
    std::erase_if(held_, [&object](const Button* b) { return &b->gameObject() == &object; });
}

}  // namespace sky

// Click listeners bound through the description tables.
#include "platform/ui/button.h"

namespace sky {

// Describes the button's fields and keeps its click listeners, each a name, an argument and a
// closure. Both AddListener forms fill the one list, which Invoke runs in order of adding and
// Binds searches by name.
const ClassInfo& Button::StaticInfo() {
    static const ClassInfo info = Describe<Button>("Button")
                                      .Field("interactable", &Button::interactable)
                                      .Field("whileHeld", &Button::whileHeld);
    return info;
}

void Button::ClickEvent::AddListener(Component& target, std::string_view op, Value arg) {
    // The operation is looked up once, when binding, so a click only calls through the stored
    // info.
    const OpInfo* info = target.Info().Op(op);
    SKY_ASSERT(info, "a button is bound to an operation its target does not describe");
    Component* self = &target;
    listeners_.push_back({target.Info().name + "." + std::string(op), arg,
                          [self, info, arg] { info->invoke(self, arg); }});
}

void Button::ClickEvent::AddListener(std::string name, std::function<void()> run, Value arg) {
    listeners_.push_back({std::move(name), std::move(arg), std::move(run)});
}

void Button::ClickEvent::Invoke() const {
    // A listener may rebind this button: run a copy.
    const std::vector<Listener> snapshot = listeners_;
    for (const Listener& l : snapshot) l.run();
}

bool Button::Binds(std::string_view name, const Value& arg) const {
    for (const Listener& l : onClick.listeners()) {
        if (l.name != name) continue;
        // An empty argument matches on name alone; otherwise the two values are compared by their
        // text.
        if (arg.empty() || arg.ToString() == l.arg.ToString()) return true;
    }
    return false;
}

}  // namespace sky

// A pressable UI element: click listeners bound by operation name, and the interactable flag.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/core.h"

namespace sky {

class Button : public Component {
    SKY_COMPONENT(Button)
  public:
    struct Listener {
        std::string name;  // "Class.Op" of the operation it runs
        Value arg;
        std::function<void()> run;
    };

    class ClickEvent {
      public:
        // Binds an operation of target's description table, with an optional argument.
        void AddListener(Component& target, std::string_view op, Value arg = {});
        // A listener added at run time, registered under its operation name.
        void AddListener(std::string name, std::function<void()> run, Value arg = {});
        void RemoveAllListeners() { listeners_.clear(); }
        const std::vector<Listener>& listeners() const { return listeners_; }
        void Invoke() const;

      private:
        std::vector<Listener> listeners_;
    };

    bool interactable = true;
    // Acts while a finger is on it (a pedal) instead of on release: it looks pressed while
    // held(), which is what the car follows, not while pressed().
    bool whileHeld = false;
    ClickEvent onClick;

    bool Binds(std::string_view name, const Value& arg) const;
    // Held down by the pointer: the renderer draws the pressed look.
    bool pressed() const { return pressed_; }
    // Under a finger that is down, as the frame's held input (before physics) finds it: the
    // topmost button there, whichever button the finger went down on. A finger that slides off
    // lets go; one that slides on holds it. For controls held down while they act, as pedals.
    bool held() const { return held_; }
    // The pressed look: what a release would click, or for a held control what acts now.
    bool looksPressed() const { return interactable && (whileHeld ? held_ : pressed_); }

  private:
    friend class EventSystem;
    bool pressed_ = false;
    bool held_ = false;
};

}  // namespace sky

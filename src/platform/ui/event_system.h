// Turns pointer input into UI presses: a ray cast over the canvases, topmost element first. Each
// touch presses its own button, so one thumb holds the pedal while the other steers.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/core.h"
#include "platform/ui/button.h"

namespace sky {

class Graphic;

class EventSystem : public EngineSystem {
  public:
    EventSystem();
    ~EventSystem() override;
    static EventSystem* current();

    // Every ray-cast target under the screen point, topmost first.
    static std::vector<GameObject*> RaycastAll(Vec2 screenPoint);
    // The button a press at that point goes to: the nearest button above the topmost hit, if
    // it is interactable; null when something else covers the point.
    static Button* ButtonAt(Vec2 screenPoint);
    static bool IsPointerOverUI(Vec2 screenPoint);
    // Graphics in drawing order (canvases by sorting order, then the tree depth first).
    static std::vector<Graphic*> DrawOrder();

    // Run on every click of a pointer, before the button's listeners: the game's click sound.
    static void SetClickHook(std::function<void()> hook);

    // Applies the frame's touches and finds the buttons under the fingers that are down.
    void ApplyHeldInput() override;
    void ProcessInput() override;
    void ObjectDestroyed(GameObject& object) override;

  private:
    struct Press {
        int touch;
        Button* button;
    };
    void Release(std::size_t index);
    static std::function<void()>& ClickHook();

    std::vector<Press> pressed_;  // one per touch that went down on a button
    std::vector<Button*> held_;   // under a finger that is down this frame
};

}  // namespace sky

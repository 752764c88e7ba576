// One line across the foot of the screen for what the player must know: progress that cannot be
// saved, a level that could not be loaded. A run-long object made with the others of scene 0.
#pragma once

#include <deque>
#include <string>

#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace sky {

class ScreenNotice : public Component {
    SKY_COMPONENT(ScreenNotice)
  public:
    static ScreenNotice* instance;
    static constexpr const char* kCannotSave = "Progress cannot be saved on this device";

    // Set in the scene set-up.
    GameObject* panel = nullptr;
    Text* label = nullptr;
    float showSeconds = 10;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // Written to the development log and the error stream now, and shown on screen in turn after
    // the lines before it; lines given before the notice exists wait for it.
    static void Show(const std::string& line);

  private:
    bool toldCannotSave_ = false;
    double shownUntil_ = -1;
};

// The notice's canvas, drawn over every other, with its line along the bottom edge, clear of the
// top banner; kept across scenes.
void CreateScreenNotice();

}  // namespace sky

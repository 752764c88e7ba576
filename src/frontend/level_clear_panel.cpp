// Registers the live level-clear panel.
#include "frontend/level_clear_panel.h"

namespace sky {

// Keeps a static pointer to the panel that awoke last, and clears it on destruction only if it
// still points to that same panel.
LevelClearPanel* LevelClearPanel::instance = nullptr;

const ClassInfo& LevelClearPanel::StaticInfo() {
    static const ClassInfo info =
        Describe<LevelClearPanel>("LevelClearPanel").Static("instance", &LevelClearPanel::instance);
    return info;
}

void LevelClearPanel::Awake() {
    instance = this;
}

void LevelClearPanel::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace sky

// Records the level a map's button stands for; serves the buttons of both maps.
#pragma once

#include "platform/core/core.h"

namespace sky {

class MenuContext;

class GettingLevelNumber : public Component {
    SKY_COMPONENT(GettingLevelNumber)
  public:
    // The menu scene's participants: the analytics door.
    MenuContext* context = nullptr;

    void Awake() override;
    // Bound to each level button with its 1-based number.
    void Btn_OnClickToGetCurrentLevel(int index);
};

}  // namespace sky

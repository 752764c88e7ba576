// Records the level a map's button stands for; serves the buttons of both maps.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GettingLevelNumber : public Component {
    SKY_COMPONENT(GettingLevelNumber)
  public:
    // Bound to each level button with its 1-based number.
    void Btn_OnClickToGetCurrentLevel(int index);
};

}  // namespace sky

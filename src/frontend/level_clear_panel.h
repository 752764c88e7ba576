// Marks the level-clear panel so that others can reach it.
#pragma once

#include "platform/core/core.h"

namespace sky {

class LevelClearPanel : public Component {
    SKY_COMPONENT(LevelClearPanel)
  public:
    static LevelClearPanel* instance;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace sky

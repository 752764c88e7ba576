// The timer-mode level map: the campaign map's twin with its own count, pages and video code.
#pragma once

#include "level_select/level_map.h"

namespace sky {

class LevelControllerTimerMode : public LevelMap {
    SKY_COMPONENT(LevelControllerTimerMode)
  public:
    static LevelControllerTimerMode* instance;
    // Its own page number, independent of the campaign map's.
    static int index;

    LevelControllerTimerMode();
    void Awake() override;
    void OnDestroy() override;

  protected:
    int& Index() const override { return index; }
};

}  // namespace sky

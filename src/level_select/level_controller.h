// The campaign level map: sixty levels on six chapter pages, locks, and the unlock-by-video offer.
#pragma once

#include "level_select/level_map.h"

namespace sky {

class LevelController : public LevelMap {
    SKY_COMPONENT(LevelController)
  public:
    static LevelController* instance;
    // The page shown; shared by every campaign map and kept across scene loads.
    static int index;

    LevelController();
    void Awake() override;
    void OnDestroy() override;

  protected:
    int& Index() const override { return index; }
};

}  // namespace sky

// What the menu asks of a level map: to open on the page of its current level. The maps sit above
// the menu, so the menu reaches them through this, handed over by the scene set-up.
#pragma once

namespace sky {

class LevelMapFocus {
  public:
    virtual void FocusToCurrentLevel() = 0;

  protected:
    ~LevelMapFocus() = default;
};

}  // namespace sky

// One level's place in the scene: its track is built the first time the level is shown, so a
// scene holds sixty levels but builds only the one it plays.
#pragma once

#include <functional>

#include "platform/core/core.h"

namespace sky {

class TrackSlot : public Component {
    SKY_COMPONENT(TrackSlot)
  public:
    int level = 0;
    // Fills the slot's object with the track; set by the scene set-up.
    std::function<void(TrackSlot&)> build;

    bool built() const { return built_; }

    void OnEnable() override;

  private:
    bool built_ = false;
};

}  // namespace sky

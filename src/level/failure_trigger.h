// A failure volume under or beside the track: a fall revives at the checkpoint or fails the level.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class FailureTrigger : public Component {
    SKY_COMPONENT(FailureTrigger)
  public:
    static FailureTrigger* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool once = false;
};

}  // namespace sky

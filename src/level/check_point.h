// A checkpoint volume: passing it records its revive point and offers the revive button.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class CheckPoint : public Component {
    SKY_COMPONENT(CheckPoint)
  public:
    static CheckPoint* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky

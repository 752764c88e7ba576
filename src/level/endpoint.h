// The finish volume: the car entering it clears the level, once per scene.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class Endpoint : public Component {
    SKY_COMPONENT(Endpoint)
  public:
    static Endpoint* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;

  private:
    bool once = false;
};

}  // namespace sky

// Keeps the revive point of the last checkpoint passed and puts the car back there.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class CheckPointManager : public Component {
    SKY_COMPONENT(CheckPointManager)
  public:
    static CheckPointManager* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    // The revive point (a checkpoint's first child); empty until the first checkpoint.
    GameObject* RevivePosition = nullptr;

    void Awake() override;
    void OnDestroy() override;

    void Revive();
};

}  // namespace sky

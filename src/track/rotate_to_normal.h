// RotateToNormal: the in-air aid that tips an object towards the surface below it.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class RotateToNormal : public Component {
    SKY_COMPONENT(RotateToNormal)
  public:
    static RotateToNormal* instance;
    // The scene's participants; the gameplay controller's inAir flag is read there.
    GameplayContext* context = nullptr;

    GameObject* Object = nullptr;
    int layerMask = 0;  // bit i: layer i

    void Awake() override;
    void Update() override;
};

}  // namespace sky

// RotateToNormal: the in-air aid that tips an object towards the surface below it.
#pragma once

#include <functional>

#include "platform/core/core.h"

namespace sky {

class RotateToNormal : public Component {
    SKY_COMPONENT(RotateToNormal)
  public:
    static RotateToNormal* instance;
    // Where the gameplay controller's inAir flag is read; the gameplay set-up points it at
    // LevelManager.instance. Unset reads false.
    static std::function<bool()> inAirSource;

    GameObject* Object = nullptr;
    int layerMask = 0;  // bit i: layer i

    void Awake() override;
    void Update() override;
};

}  // namespace sky

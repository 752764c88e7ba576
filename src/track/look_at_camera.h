// LookAtCamera: a billboard that always faces the camera.
#pragma once

#include "platform/core/core.h"

namespace sky {

class LookAtCamera : public Component {
    SKY_COMPONENT(LookAtCamera)
  public:
    static LookAtCamera* instance;

    GameObject* MainCamera = nullptr;

    void Awake() override;
    void Update() override;
};

}  // namespace sky

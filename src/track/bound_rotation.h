// BoundRotation: keeps an object level by clearing its roll every frame.
#pragma once

#include "platform/core/core.h"

namespace sky {

class BoundRotation : public Component {
    SKY_COMPONENT(BoundRotation)
  public:
    bool z = false;

    void Update() override;
};

}  // namespace sky

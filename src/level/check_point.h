// A checkpoint volume: passing it records its revive point and offers the revive button.
#pragma once

#include "platform/core/core.h"

namespace sky {

class CheckPoint : public Component {
    SKY_COMPONENT(CheckPoint)
  public:
    static CheckPoint* instance;

    void Awake() override;
    void OnDestroy() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky

// BumpAnimation: carries a bump setting for the car body; its steps do nothing.
#pragma once

#include "platform/core/core.h"

namespace sky {

class BumpAnimation : public Component {
    SKY_COMPONENT(BumpAnimation)
  public:
    static BumpAnimation* instance;

    float bumpAmount = 0;

    void Awake() override;
    void OnEnable() override {}
    void ResetCarBody() {}
};

}  // namespace sky

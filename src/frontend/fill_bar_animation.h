// A specs bar that fills completely, then drops back to its value with a small overshoot.
#pragma once

#include "platform/core/core.h"
#include "platform/tween/tween_handle.h"

namespace sky {

class Image;

class FillBarAnimation : public Component {
    SKY_COMPONENT(FillBarAnimation)
  public:
    Image* fillbar = nullptr;
    float fillvalue = 0;  // the final fill, 0..1

    void OnEnable() override;
    void OnDisable() override;

    void GetImage();

  private:
    Sequence mySequence;
};

}  // namespace sky

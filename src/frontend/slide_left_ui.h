// Slides a rectangle in sideways from initialValue to its place each time its object is shown.
#pragma once

#include "platform/core/core.h"

namespace sky {

class RectTransform;

class SlideLeftUI : public Component {
    SKY_COMPONENT(SlideLeftUI)
  public:
    static SlideLeftUI* instance;
    float initialValue = 0;  // canvas units
    RectTransform* rectTransform = nullptr;
    float time = 0;  // seconds

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void GetRectTransform();
};

}  // namespace sky

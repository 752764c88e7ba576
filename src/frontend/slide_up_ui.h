// Slides a rectangle up from initialValue below its place each time its object is shown.
#pragma once

#include "platform/core/core.h"

namespace sky {

class RectTransform;

class SlideUpUI : public Component {
    SKY_COMPONENT(SlideUpUI)
  public:
    float initialValue = 0;  // canvas units
    RectTransform* rectTransform = nullptr;
    float time = 0;  // seconds
    static SlideUpUI* instance;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    void GetRectTransform();
};

}  // namespace sky

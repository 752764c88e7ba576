// Fades an image in each time its object is shown, and out when it is hidden.
#pragma once

#include "platform/core/core.h"

namespace sky {

class Image;

class FadeInUI : public Component {
    SKY_COMPONENT(FadeInUI)
  public:
    static FadeInUI* instance;
    Image* img = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void GetRectTransform();
};

}  // namespace sky

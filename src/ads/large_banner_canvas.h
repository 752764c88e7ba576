// The backdrop canvas of the large banner; lives for the whole run.
#pragma once

#include "platform/core/core.h"

namespace sky {

class CanvasScaler;

class LargeBannerCanvas : public Component {
    SKY_COMPONENT(LargeBannerCanvas)
  public:
    static LargeBannerCanvas* instance;

    CanvasScaler* CanvasScalar = nullptr;
    GameObject* LargeBannerBG = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace sky

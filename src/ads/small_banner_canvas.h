// The backdrop canvas of the small and long banners; lives for the whole run.
#pragma once

#include "platform/core/core.h"

namespace sky {

class CanvasScaler;
class RectTransform;

class SmallBannerCanvas : public Component {
    SKY_COMPONENT(SmallBannerCanvas)
  public:
    static SmallBannerCanvas* instance;

    CanvasScaler* CanvasScalar = nullptr;
    GameObject* AdaptiveSmallBannerBG = nullptr;
    GameObject* SmallBannerLongBG = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Centres the small backdrop horizontally at this fraction of the screen height.
    void ChangeBannerPosition(float value);
    // Turns the long banner's backdrop off; a canvas built without one has nothing to hide.
    void HideLongBackdrop();

  private:
    RectTransform* SmallBannerBGRectTransform = nullptr;
};

}  // namespace sky

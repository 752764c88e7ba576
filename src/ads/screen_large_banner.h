// Picks the small or the long banner by the screen's pixel width.
#pragma once

#include "platform/core/core.h"

namespace sky {

class SmallBannerCanvas;
class TarnwickAd;

class ScreenLargeBanner : public Component {
    SKY_COMPONENT(ScreenLargeBanner)
  public:
    // Wider than this many pixels takes the long banner.
    static constexpr int kLongBannerWidth = 2000;

    // The run's ad manager and the long banner's backdrop canvas, given by the scene set-up.
    TarnwickAd* tarnwickAd = nullptr;
    SmallBannerCanvas* smallBannerCanvas = nullptr;

    void Awake() override;
    void Start() override;
};

}  // namespace sky

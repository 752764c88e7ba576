// Sizes a banner backdrop to its banner's pixels on this device.
#pragma once

#include "platform/core/core.h"

namespace sky {

class Image;

class AdaptiveBannerBG : public Component {
    SKY_COMPONENT(AdaptiveBannerBG)
  public:
    // Density-independent units: one unit is one pixel at 160 dpi.
    Vec2 BannerSize{};
    Image* RectBG = nullptr;

    void Start() override;
};

}  // namespace sky

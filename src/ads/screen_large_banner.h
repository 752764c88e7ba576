// Picks the small or the long banner by the screen's pixel width.
#pragma once

#include "platform/core/core.h"

namespace sky {

class ScreenLargeBanner : public Component {
    SKY_COMPONENT(ScreenLargeBanner)
  public:
    // Wider than this many pixels takes the long banner.
    static constexpr int kLongBannerWidth = 2000;

    void Start() override;
};

}  // namespace sky

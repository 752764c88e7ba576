// Frame time without a window: every frame lasts exactly one target frame.
#pragma once

#include "platform/core/engine.h"

namespace sky {

class HeadlessClock : public FrameClock {
  public:
    static constexpr int kDefaultFrameRate = 60;
    double NextFrameSeconds(int targetFrameRate) override {
        return 1.0 / (targetFrameRate > 0 ? targetFrameRate : kDefaultFrameRate);
    }
};

}  // namespace sky

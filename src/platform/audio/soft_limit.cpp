// A tanh knee above a fixed threshold.
#include "platform/audio/soft_limit.h"

#include <cmath>

namespace sky {

float SoftLimit(float sample) {
    const float size = std::fabs(sample);
    if (size <= kLimiterKnee) return sample;
    const float room = kFullScale - kLimiterKnee;
    const float bent = kLimiterKnee + room * std::tanh((size - kLimiterKnee) / room);
    return std::copysign(bent, sample);
}

}  // namespace sky

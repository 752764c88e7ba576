// The mix's last stage: loud sums bend smoothly towards full scale instead of clipping.
#pragma once

namespace sky {

// A sample of the summed voices in 16-bit units: unchanged up to the knee, then squeezed so that
// no input, however loud, reaches past full scale.
float SoftLimit(float sample);

inline constexpr float kLimiterKnee = 24000;
inline constexpr float kFullScale = 32767;

}  // namespace sky

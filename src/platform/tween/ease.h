// Ease curves: how a tween's progress (0..1 of its time) maps to its share of the way.
#pragma once

namespace sky {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,  // the default: starts fast, settles softly
    InOutQuad,
    InBack,   // pulls back below the start before leaving
    OutBack,  // overshoots the end, then settles on it
};

// Every curve gives 0 at t = 0 and exactly 1 at t = 1; t outside 0..1 is clamped.
float EvaluateEase(Ease ease, float t);

}  // namespace sky

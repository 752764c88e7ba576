// The ease curves.
#include "platform/tween/ease.h"

#include <algorithm>

namespace sky {
namespace {

// The usual back overshoot (about 10% past the end).
constexpr float kBack = 1.70158f;

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InBack:
            // Negative early on: t = 0.5 gives 0.25 * (1.35079 - 1.70158), about -0.088.
            return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            // InBack turned around: with u running from -1 to 0, t = 0.5 gives about 1.088.
            const float u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
    }
    // Reached only by a value outside the enum, which then behaves as Linear.
    return t;
}

}  // namespace sky

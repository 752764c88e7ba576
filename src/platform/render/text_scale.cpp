// Text sizes from the rectangle layout, so that labels keep their proportion to their panels.
#include "platform/render/text_scale.h"

#include <algorithm>
#include <cmath>

namespace sky {

float UiPixelScale(const RectTransform& rect) {
    // The layout already scales rectangles; reading the factor back from it keeps text and
    // rectangles on one rule.
    const ScreenRect local = rect.LocalRect();
    const ScreenRect screen = rect.ScreenRectOnScreen();
    if (std::fabs(local.width) > 1e-4f) return std::fabs(screen.width / local.width);
    if (std::fabs(local.height) > 1e-4f) return std::fabs(screen.height / local.height);
    for (const GameObject* o = &rect.gameObject(); o; o = o->parent())
        if (const auto* canvas = o->GetComponent<Canvas>()) return canvas->scaleFactor();
    return 1;
}

int TextPixelSize(int fontSize, float pixelScale) {
    return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * pixelScale)));
}

}  // namespace sky

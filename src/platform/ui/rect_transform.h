// A UI element's rectangle: anchors in its parent, offsets, pivot, anchored position and size.
#pragma once

#include "platform/core/core.h"

namespace sky {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;  // pixels, origin at the bottom left
    bool Contains(Vec2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
};

class RectTransform : public Component {
    SKY_COMPONENT(RectTransform)
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    // Stretches over the whole parent.
    void Fill();
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void SetOffsets(Vec2 min, Vec2 max);

    // The rectangle in canvas units (before the canvas scale) and on the screen.
    ScreenRect LocalRect() const;
    ScreenRect ScreenRectOnScreen() const;
};

}  // namespace sky

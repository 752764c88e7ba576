// A screen-space canvas and its scaler: the root of a UI tree.
#pragma once

#include "platform/core/core.h"

namespace sky {

class CanvasScaler : public Component {
    SKY_COMPONENT(CanvasScaler)
  public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1920, 1080};
    // 0 fits the width, 1 the height, between the two blends them.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;

    float ComputeScale() const;
};

class Canvas : public Component {
    SKY_COMPONENT(Canvas)
  public:
    int sortingOrder = 0;

    float scaleFactor() const;
    // Every active canvas, lowest sorting order first (drawn first, hit last).
    static std::vector<Canvas*> ActiveCanvases();
};

}  // namespace sky

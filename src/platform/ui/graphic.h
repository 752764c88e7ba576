// Drawn UI elements: images and text labels.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky {

// Anything drawn on a canvas; a ray-cast target unless told otherwise.
class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    float alpha() const { return color.a; }
    void SetAlpha(float a) { color.a = a; }
};

class Image : public Graphic {
    SKY_COMPONENT(Image)
  public:
    enum class Type { Simple, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // A named picture from the content (empty: a plain coloured rectangle).
    std::string sprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;
    // Drawn as a circle (a pill when not square), radial fills included: dials and badges.
    bool round = false;
};

class Text : public Graphic {
    SKY_COMPONENT(Text)
  public:
    enum class Anchor {
        UpperLeft,
        UpperCenter,
        UpperRight,
        MiddleLeft,
        MiddleCenter,
        MiddleRight,
        LowerLeft,
        LowerCenter,
        LowerRight
    };
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() { raycastTarget = false; }
    std::string text;
    std::string font = "default";
    int fontSize = 40;
    Anchor alignment = Anchor::MiddleCenter;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
};

}  // namespace sky

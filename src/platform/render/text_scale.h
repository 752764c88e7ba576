// How large a label's text is drawn: its font size scaled exactly as its rectangle is.
#pragma once

#include "platform/ui/ui.h"

namespace sky {

// Screen pixels per unit of the element's own rectangle: the canvas scaler's factor times the
// scales of the element and its parents. A rectangle of no size falls back to its canvas's factor.
float UiPixelScale(const RectTransform& rect);

// The pixel size a label's font size is drawn at on the screen, at least 1.
int TextPixelSize(int fontSize, float pixelScale);

}  // namespace sky

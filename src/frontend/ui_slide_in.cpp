// The slide-in window's frame-by-frame glide.
#include "frontend/ui_slide_in.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// Glides a window along one axis by easing its current place towards home a little each frame.
// Awake takes the placed position as both home and current place, OpenWindow moves the current
// place off screen, and Update eases it back through SmoothStep and writes it to the rectangle.
// CloseWindow moves only the home and leaves the travel to Update. SmoothStep bends the share t
// into a cubic weight: 0.5 stays 0.5, while 0.2 becomes 0.12 - 0.016 = 0.104.
float SmoothStep(float from, float to, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float s = 3 * t * t - 2 * t * t * t;
    return from + (to - from) * s;
}

}  // namespace

const ClassInfo& UI_SlideIn::StaticInfo() {
    using U = UI_SlideIn;
    static const ClassInfo info = Describe<U>("UI_SlideIn")
                                      .Field("slideType", &U::slideType)
                                      .Field("rectObject", &U::rectObject)
                                      .Field("anchoredPosition", &U::anchoredPosition)
                                      .Field("startingPosition", &U::startingPosition)
                                      .Field("smooth", &U::smooth)
                                      .Field("tempPosition", &U::tempPosition)
                                      .Op("OpenWindow", &U::OpenWindow)
                                      .Op("CloseWindow", &U::CloseWindow);
    return info;
}

void UI_SlideIn::Awake() {
    rectObject = gameObject().GetComponent<RectTransform>();
    // Home has to be read before OpenWindow shifts the current place, or the window would settle
    // off screen.
    if (rectObject) startingPosition = anchoredPosition = rectObject->anchoredPosition;
}

void UI_SlideIn::OnEnable() {
    OpenWindow();
}

void UI_SlideIn::OpenWindow() {
    const auto w = static_cast<float>(Screen::width());
    const auto h = static_cast<float>(Screen::height());
    switch (slideType) {
        case SlideType::FromBottom:
            // On a screen 1920 high, a window placed at y 100 first opens from -1920 - 100 =
            // -2020; from the top it would be 2020.
            startingPosition.y = -h - startingPosition.y;
            break;
        case SlideType::FromTop:
            startingPosition.y = startingPosition.y + h;
            break;
        case SlideType::FromLeft:
            startingPosition.x = -w - startingPosition.x;
            break;
        case SlideType::FromRight:
            startingPosition.x = startingPosition.x + w;
            break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::Update() {
    switch (slideType) {
        case SlideType::FromLeft:
        case SlideType::FromRight:
            // The share is taken of what is left, per frame and not per second: with smooth 0.2, a
            // distance of 1000 shrinks to 896, then to about 803. A smooth of 0 never moves the
            // window, and 1 or more brings it home in one frame.
            startingPosition.x = SmoothStep(startingPosition.x, anchoredPosition.x, smooth);
            break;
        case SlideType::FromBottom:
        case SlideType::FromTop:
            startingPosition.y = SmoothStep(startingPosition.y, anchoredPosition.y, smooth);
            break;
    }
    if (rectObject) rectObject->anchoredPosition = startingPosition;
}

void UI_SlideIn::CloseWindow() {
    // Only y changes, so windows that slide sideways do not react. A height of 1920 puts the new
    // home at 2400.
    anchoredPosition.y = 1.25f * static_cast<float>(Screen::height());
}

}  // namespace sky

// The vertical twin of the sideways slide, without its log line.
#include "frontend/slide_up_ui.h"

#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace sky {

// Each enable finds the rectangle and starts two tweens on it: a near-instant one to the start
// place, then the visible one to the anchored origin.
SlideUpUI* SlideUpUI::instance = nullptr;

const ClassInfo& SlideUpUI::StaticInfo() {
    static const ClassInfo info = Describe<SlideUpUI>("SlideUpUI")
                                      .Field("initialValue", &SlideUpUI::initialValue)
                                      .Field("rectTransform", &SlideUpUI::rectTransform)
                                      .Field("time", &SlideUpUI::time)
                                      .Static("instance", &SlideUpUI::instance)
                                      .Op("GetRectTransform", &SlideUpUI::GetRectTransform);
    return info;
}

void SlideUpUI::Awake() {
    instance = this;
}

void SlideUpUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SlideUpUI::OnEnable() {
    GetRectTransform();
    if (!rectTransform) return;
    // Started before the slide, which has to depart from here. The sign picks the side: -800
    // starts 800 units below home, 800 starts above it.
    TweenAnchoredPosition(*rectTransform, {0, initialValue}, 0.001f);
    TweenAnchoredPosition(*rectTransform, {0, 0}, time);
}

void SlideUpUI::GetRectTransform() {
    // A rectangle wired in the scene is kept; the lookup runs only while the field is null.
    if (!rectTransform) rectTransform = gameObject().GetComponent<RectTransform>();
}

}  // namespace sky

// Two tweens started together: a jump to the start place and the slide home.
#include "frontend/slide_left_ui.h"

#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

namespace sky {

SlideLeftUI* SlideLeftUI::instance = nullptr;

const ClassInfo& SlideLeftUI::StaticInfo() {
    static const ClassInfo info = Describe<SlideLeftUI>("SlideLeftUI")
                                      .Static("instance", &SlideLeftUI::instance)
                                      .Field("initialValue", &SlideLeftUI::initialValue)
                                      .Field("rectTransform", &SlideLeftUI::rectTransform)
                                      .Field("time", &SlideLeftUI::time)
                                      .Op("GetRectTransform", &SlideLeftUI::GetRectTransform);
    return info;
}

void SlideLeftUI::Awake() {
    instance = this;
}

void SlideLeftUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SlideLeftUI::OnEnable() {
    GetRectTransform();
    if (!rectTransform) return;
    // The short tween ends on its first step, before the slide reads where it starts from.
    TweenAnchoredPosition(*rectTransform, {initialValue, 0}, 0.001f);
    TweenAnchoredPosition(*rectTransform, {0, 0}, time);
}

void SlideLeftUI::GetRectTransform() {
    DevLog::Write("GetRectTransform Called");
    if (!rectTransform) rectTransform = gameObject().GetComponent<RectTransform>();
}

}  // namespace sky

// Fill to 1 over 0.35 s, then to the value over 0.5 s with an out-back ease.
#include "frontend/fill_bar_animation.h"

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace sky {

const ClassInfo& FillBarAnimation::StaticInfo() {
    static const ClassInfo info =
        Describe<FillBarAnimation>("FillBarAnimation")
            .Field("fillbar", &FillBarAnimation::fillbar)
            .Field("fillvalue", &FillBarAnimation::fillvalue)
            .Computed("mySequenceActive",
                      [](const FillBarAnimation& f) { return f.mySequence.IsActive(); })
            .Op("GetImage", &FillBarAnimation::GetImage);
    return info;
}

void FillBarAnimation::OnEnable() {
    GetImage();
    if (!fillbar) return;
    mySequence = NewSequence();
    mySequence.Append(TweenFillAmount(*fillbar, 1, 0.35f));
    mySequence.Append(TweenFillAmount(*fillbar, fillvalue, 0.5f).SetEase(Ease::OutBack));
}

// A bar hidden mid-way ends on its value; one hidden after the animation is left empty.
void FillBarAnimation::OnDisable() {
    if (fillbar) fillbar->fillAmount = 0;
    mySequence.Complete();
}

void FillBarAnimation::GetImage() {
    if (!fillbar) fillbar = gameObject().GetComponent<Image>();
}

}  // namespace sky

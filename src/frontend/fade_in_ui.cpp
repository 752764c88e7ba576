// The fade-in: alpha to 0 at once, then to 1 over half a second.
#include "frontend/fade_in_ui.h"

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"

namespace sky {

FadeInUI* FadeInUI::instance = nullptr;

const ClassInfo& FadeInUI::StaticInfo() {
    static const ClassInfo info = Describe<FadeInUI>("FadeInUI")
                                      .Static("instance", &FadeInUI::instance)
                                      .Field("img", &FadeInUI::img)
                                      .Op("GetRectTransform", &FadeInUI::GetRectTransform);
    return info;
}

void FadeInUI::Awake() {
    instance = this;
}

void FadeInUI::OnDestroy() {
    if (instance == this) instance = nullptr;
}

// The image comes from the scene set-up; enabling does not fetch it.
void FadeInUI::OnEnable() {
    if (!img) return;
    Sequence seq = NewSequence();
    seq.Append(TweenAlpha(*img, 0, 0.00001f));
    seq.Append(TweenAlpha(*img, 1, 0.5f));
}

void FadeInUI::OnDisable() {
    if (img) TweenAlpha(*img, 0, 0.000025f);
}

void FadeInUI::GetRectTransform() {
    DevLog::Write("GetRectTransform Called");
    if (!img) img = gameObject().GetComponent<Image>();
}

}  // namespace sky

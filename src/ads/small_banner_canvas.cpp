// The small and long banners' backdrop canvas, in screen pixels.
#include "ads/small_banner_canvas.h"

#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"

namespace sky {

// Sets up the canvas behind the small and long banners and lets the small backdrop be moved. Awake
// publishes the instance and looks up the small backdrop's rectangle, which ChangeBannerPosition
// later moves. The ad manager reads the two backdrop pointers to switch them with their banners,
// and either may be null.
SmallBannerCanvas* SmallBannerCanvas::instance = nullptr;

const ClassInfo& SmallBannerCanvas::StaticInfo() {
    static const ClassInfo info =
        Describe<SmallBannerCanvas>("SmallBannerCanvas")
            .Field("CanvasScalar", &SmallBannerCanvas::CanvasScalar)
            .Static("instance", &SmallBannerCanvas::instance)
            .Field("AdaptiveSmallBannerBG", &SmallBannerCanvas::AdaptiveSmallBannerBG)
            .Field("SmallBannerLongBG", &SmallBannerCanvas::SmallBannerLongBG)
            .Field("SmallBannerBGRectTransform", &SmallBannerCanvas::SmallBannerBGRectTransform)
            .Op("ChangeBannerPosition", &SmallBannerCanvas::ChangeBannerPosition);
    return info;
}

void SmallBannerCanvas::Awake() {
    instance = this;
    gameObject().DontDestroyOnLoad();
    // Without a small backdrop the cached rectangle stays null, and ChangeBannerPosition does
    // nothing.
    if (AdaptiveSmallBannerBG) {
        SmallBannerBGRectTransform = AdaptiveSmallBannerBG->GetComponent<RectTransform>();
    }
}

void SmallBannerCanvas::Start() {
    // One canvas unit is one screen pixel, as the banners are sized in pixels.
    if (CanvasScalar) {
        CanvasScalar->referenceResolution = {static_cast<float>(Screen::width()),
                                             static_cast<float>(Screen::height())};
    }
}

void SmallBannerCanvas::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SmallBannerCanvas::ChangeBannerPosition(float value) {
    if (!SmallBannerBGRectTransform) return;
    // Anchors and pivot share the same fraction, so values from 0 to 1 keep the backdrop within
    // the screen's height. With no offset, a backdrop 100 high on a screen 1000 high at 0.25 spans
    // 225 to 325; at 1 its top edge meets the screen's top.
    SmallBannerBGRectTransform->anchorMin = {0.5f, value};
    SmallBannerBGRectTransform->anchorMax = {0.5f, value};
    SmallBannerBGRectTransform->pivot = {0.5f, value};
}

void SmallBannerCanvas::HideLongBackdrop() {
    if (SmallBannerLongBG) SmallBannerLongBG->SetActive(false);
}

}  // namespace sky

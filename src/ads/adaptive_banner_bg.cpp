// Backdrop size from banner size and screen density.
#include "ads/adaptive_banner_bg.h"

#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {

// Scales the backdrop once, at Start, from density-independent units to device pixels, and leaves
// it alone when the image or its RectTransform is absent.
const ClassInfo& AdaptiveBannerBG::StaticInfo() {
    static const ClassInfo info = Describe<AdaptiveBannerBG>("AdaptiveBannerBG")
                                      .Field("BannerSize", &AdaptiveBannerBG::BannerSize)
                                      .Field("RectBG", &AdaptiveBannerBG::RectBG);
    return info;
}

void AdaptiveBannerBG::Start() {
    if (!RectBG) return;
    auto* rect = RectBG->gameObject().GetComponent<RectTransform>();
    if (!rect) return;
    // At 320 dpi the scale is 2, so a 320 x 50 banner gets 640 x 100.
    const float scale = Screen::dpi() / 160.0f;
    rect->sizeDelta = {BannerSize.x * scale, BannerSize.y * scale};
}

}  // namespace sky

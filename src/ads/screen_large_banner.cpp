// The banner choice by screen width, through the ad manager's rules.
#include "ads/screen_large_banner.h"

#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"

namespace sky {

const ClassInfo& ScreenLargeBanner::StaticInfo() {
    static const ClassInfo info = Describe<ScreenLargeBanner>("ScreenLargeBanner");
    return info;
}

void ScreenLargeBanner::Start() {
    // Without an ad manager only the banner calls are skipped.
    TarnwickAd* ads = TarnwickAd::Instance;
    if (ads) ads->HideSmallBanner();
    if (Screen::width() > kLongBannerWidth) {
        if (ads) {
            ads->HideSmallBanner();
            ads->ShowSmallAdmobBannerLong();
        }
        DevLog::Write("Large Device Detected");
    } else {
        if (ads) {
            ads->ShowSmallAdmobBanner();
            ads->HideSmallBannerLong();
        }
        if (SmallBannerCanvas::instance && SmallBannerCanvas::instance->SmallBannerLongBG) {
            SmallBannerCanvas::instance->SmallBannerLongBG->SetActive(false);
        }
        DevLog::Write("Small Device Detected");
    }
}

}  // namespace sky

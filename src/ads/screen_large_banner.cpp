// The banner choice by screen width, through the ad manager's rules.
#include "ads/screen_large_banner.h"

#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"

namespace sky {

const ClassInfo& ScreenLargeBanner::StaticInfo() {
    static const ClassInfo info =
        Describe<ScreenLargeBanner>("ScreenLargeBanner")
            .Field("tarnwickAd", &ScreenLargeBanner::tarnwickAd)
            .Field("smallBannerCanvas", &ScreenLargeBanner::smallBannerCanvas);
    return info;
}

void ScreenLargeBanner::Awake() {
    RequireWired(*this, "tarnwickAd", tarnwickAd);
    RequireWired(*this, "smallBannerCanvas", smallBannerCanvas);
}

void ScreenLargeBanner::Start() {
    tarnwickAd->HideSmallBanner();
    if (Screen::width() > kLongBannerWidth) {
        tarnwickAd->HideSmallBanner();
        tarnwickAd->ShowSmallAdmobBannerLong();
        DevLog::Write("Large Device Detected");
    } else {
        tarnwickAd->ShowSmallAdmobBanner();
        tarnwickAd->HideSmallBannerLong();
        // The backdrop canvas's set-up may give it no long backdrop.
        if (GameObject* longBackdrop = smallBannerCanvas->SmallBannerLongBG)
            longBackdrop->SetActive(false);
        DevLog::Write("Small Device Detected");
    }
}

}  // namespace sky

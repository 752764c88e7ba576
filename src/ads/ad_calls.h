// The ad manager and banner-backdrop calls of the menu, the maps, the loading and gameplay
// scenes; each does nothing without ads.
#pragma once

#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"

namespace sky::ad_calls {

inline void ShowSmall() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->ShowSmallAdmobBanner();
}
inline void HideSmall() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->HideSmallBanner();
}
inline void ShowLong() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->ShowSmallAdmobBannerLong();
}
inline void HideLong() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->HideSmallBannerLong();
}
inline void ShowLarge() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->ShowLargeAdmobBanner();
}
inline void HideLarge() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->HideLargeAdmobBanner();
}
inline void ShowInterstitial() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->ShowAdmobInterstitial();
}
inline void AdmobInterstitial() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->Admob_Interstitial();
}
// The long banner's backdrop; skipped when the backdrop canvas does not exist.
inline void LongBackdropOff() {
    if (SmallBannerCanvas::instance && SmallBannerCanvas::instance->SmallBannerLongBG)
        SmallBannerCanvas::instance->SmallBannerLongBG->SetActive(false);
}

}  // namespace sky::ad_calls

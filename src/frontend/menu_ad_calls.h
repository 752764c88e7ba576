// The ad manager calls of the menu, the maps and the loading scene; each does nothing without ads.
#pragma once

#include "ads/tarnwick_ad.h"

namespace sky::menu_ads {

inline void ShowSmall() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->ShowSmallAdmobBanner();
}
inline void HideSmall() {
    if (TarnwickAd::Instance) TarnwickAd::Instance->HideSmallBanner();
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

}  // namespace sky::menu_ads

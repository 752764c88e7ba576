// MainManager: the menu's ad-gated routines (loading-ad panel, interstitial, destination panel).
// Each puts the loading-ad cover up for the two waits around the interstitial and takes it down
// before the destination shows; the small banner makes way for the cover and comes back after.
#include "ads/tarnwick_ad.h"
#include "frontend/main_manager.h"
#include "platform/ui/ui.h"

namespace sky {

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Play() {
    Ads().HideSmallBanner();
    LoadingAd_PanelText->text = "Loading Ad...";
    LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting() {
    SettingsPanel->SetActive(false);
    Ads().HideLargeAdmobBanner();
    LoadingAd_PanelText->text = "Loading Ad...";
    LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    Ads().HideLargeAdmobBanner();
    LoadingAd_Panel->SetActive(false);
    MainPanel->SetActive(true);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack() {
    Ads().HideSmallBanner();
    Ads().HideLargeAdmobBanner();
    LoadingAd_PanelText->text = "Loading Ad";
    LevelsPanel->SetActive(false);
    LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    Ads().HideLargeAdmobBanner();
    LoadingAd_Panel->SetActive(false);
    ModesPanel->SetActive(true);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_With_Large_Banner_Quit() {
    if (!ShowQuitAdInterstital) {
        if (ShowQuitAdRect) Ads().ShowLargeAdmobBanner();
        co_return;
    }
    DevLog::Write("Quit calling");
    Ads().HideSmallBanner();
    LoadingAd_PanelText->text = "Loading Ad...";
    LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
    co_await loadingAdWait;
    Ads().Admob_Interstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    QuitPanel->SetActive(true);
    if (ShowQuitAdRect) {
        DevLog::Write("LaregeAdmob Quit");
        Ads().ShowLargeAdmobBanner();
    }
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage() {
    if (!ShowWeaponsAdInterstital) co_return;
    LoadingAd_PanelText->text = "Loading Ad...";
    LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
}

}  // namespace sky

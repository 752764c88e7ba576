// MainManager: the menu's ad-gated routines (loading-ad panel, interstitial, destination panel).
#include "ads/tarnwick_ad.h"
#include "frontend/main_manager.h"
#include "platform/ui/ui.h"

namespace sky {

namespace {

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

void Caption(Text* label, const char* text) {
    if (label) label->text = text;
}

}  // namespace

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Play() {
    Ads().HideSmallBanner();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting() {
    SetActive(SettingsPanel, false);
    Ads().HideLargeAdmobBanner();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    Ads().HideLargeAdmobBanner();
    SetActive(LoadingAd_Panel, false);
    SetActive(MainPanel, true);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack() {
    Ads().HideSmallBanner();
    Ads().HideLargeAdmobBanner();
    Caption(LoadingAd_PanelText, "Loading Ad");
    SetActive(LevelsPanel, false);
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    Ads().HideLargeAdmobBanner();
    SetActive(LoadingAd_Panel, false);
    SetActive(ModesPanel, true);
    Ads().ShowSmallAdmobBanner();
}

Routine MainManager::ShowLoadingAd_Admob_With_Large_Banner_Quit() {
    if (!ShowQuitAdInterstital) {
        if (ShowQuitAdRect) Ads().ShowLargeAdmobBanner();
        co_return;
    }
    DevLog::Write("Quit calling");
    Ads().HideSmallBanner();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    Ads().Admob_Interstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(QuitPanel, true);
    if (ShowQuitAdRect) {
        DevLog::Write("LaregeAdmob Quit");
        Ads().ShowLargeAdmobBanner();
    }
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage() {
    if (!ShowWeaponsAdInterstital) co_return;
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    Ads().ShowAdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
}

}  // namespace sky

// MainManager: the menu's ad-gated routines (loading-ad panel, interstitial, destination panel).
#include "frontend/main_manager.h"
#include "frontend/menu_ad_calls.h"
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
    menu_ads::HideSmall();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    menu_ads::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    menu_ads::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting() {
    SetActive(SettingsPanel, false);
    menu_ads::HideLarge();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    menu_ads::ShowInterstitial();
    co_await loadingAdWait2;
    menu_ads::HideLarge();
    SetActive(LoadingAd_Panel, false);
    SetActive(MainPanel, true);
    menu_ads::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack() {
    menu_ads::HideSmall();
    menu_ads::HideLarge();
    Caption(LoadingAd_PanelText, "Loading Ad");
    SetActive(LevelsPanel, false);
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    menu_ads::ShowInterstitial();
    co_await loadingAdWait2;
    menu_ads::HideLarge();
    SetActive(LoadingAd_Panel, false);
    SetActive(ModesPanel, true);
    menu_ads::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_With_Large_Banner_Quit() {
    if (!ShowQuitAdInterstital) {
        if (ShowQuitAdRect) menu_ads::ShowLarge();
        co_return;
    }
    DevLog::Write("Quit calling");
    menu_ads::HideSmall();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    menu_ads::AdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(QuitPanel, true);
    if (ShowQuitAdRect) {
        DevLog::Write("LaregeAdmob Quit");
        menu_ads::ShowLarge();
    }
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage() {
    if (!ShowWeaponsAdInterstital) co_return;
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    menu_ads::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
}

}  // namespace sky

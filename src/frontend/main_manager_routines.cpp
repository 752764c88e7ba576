// MainManager: the menu's ad-gated routines (loading-ad panel, interstitial, destination panel).
#include "ads/ad_calls.h"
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
    ad_calls::HideSmall();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    ad_calls::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Cross_Setting() {
    SetActive(SettingsPanel, false);
    ad_calls::HideLarge();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    ad_calls::HideLarge();
    SetActive(LoadingAd_Panel, false);
    SetActive(MainPanel, true);
    ad_calls::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_LevelsBack() {
    ad_calls::HideSmall();
    ad_calls::HideLarge();
    Caption(LoadingAd_PanelText, "Loading Ad");
    SetActive(LevelsPanel, false);
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    ad_calls::HideLarge();
    SetActive(LoadingAd_Panel, false);
    SetActive(ModesPanel, true);
    ad_calls::ShowSmall();
}

Routine MainManager::ShowLoadingAd_Admob_With_Large_Banner_Quit() {
    if (!ShowQuitAdInterstital) {
        if (ShowQuitAdRect) ad_calls::ShowLarge();
        co_return;
    }
    DevLog::Write("Quit calling");
    ad_calls::HideSmall();
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    ad_calls::AdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(QuitPanel, true);
    if (ShowQuitAdRect) {
        DevLog::Write("LaregeAdmob Quit");
        ad_calls::ShowLarge();
    }
}

Routine MainManager::ShowLoadingAd_Admob_Without_Large_Banner_Weapon_or_Garage() {
    if (!ShowWeaponsAdInterstital) co_return;
    Caption(LoadingAd_PanelText, "Loading Ad...");
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
}

}  // namespace sky

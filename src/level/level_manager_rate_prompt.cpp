// LevelManager: the in-level rate prompt, its five stars and the way on to the clear panel.
#include "ads/ad_calls.h"
#include "level/level_manager.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "services/game_analytics.h"
#include "services/store_links.h"

namespace sky {

void LevelManager::showingRateUsPanel() {
    rateUsPanel->SetActive(true);
}

void LevelManager::btn_start1_pressed() {
    ReportEvent("Rate1StartV");
    btn_NotNow();
}
void LevelManager::btn_start2_pressed() {
    ReportEvent("Rate2StartV");
    btn_NotNow();
}
void LevelManager::btn_start3_pressed() {
    ReportEvent("Rate3StartV");
    btn_NotNow();
}
void LevelManager::btn_start4_pressed() {
    ReportEvent("Rate4StartV");
    btn_RateNow();
}
void LevelManager::btn_start5_pressed() {
    ReportEvent("Rate5StartV");
    btn_RateNow();
}

void LevelManager::btn_RateNow() {
    StoreLinks::Open(StoreLinks::DetailsPage(Application::packageIdentifier()));
    rateUsPanel->SetActive(false);
    StartCoroutine(NotNowRoutine());
}

void LevelManager::btn_NotNow() {
    rateUsPanel->SetActive(false);
    StartCoroutine(NotNowRoutine());
}

void LevelManager::btn_RateUsnotNow() {
    btn_NotNow();
}

Routine LevelManager::NotNowRoutine() {
    ad_calls::HideSmall();
    LevelClearPanel->SetActive(true);
    nextButton->SetActive(false);
    restartButton->SetActive(false);
    ad_calls::ShowLarge();
    // Game time, unlike the other waits of this scene.
    co_await WaitForSeconds{2};
    nextButton->SetActive(true);
    restartButton->SetActive(true);
}

Routine LevelManager::rateUsCoroutine() {
    GameplayPanel->SetActive(false);
    MainCameraComponent->farClipPlane = 1;
    CongratulationsPanel->SetActive(true);
    co_await WaitForSecondsRealtime{3};
    CongratulationsPanel->SetActive(false);
    ad_calls::HideSmall();
    ad_calls::HideLarge();
    ad_calls::LongBackdropOff();
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    rateUsPanel->SetActive(true);
    ad_calls::HideLarge();
    ad_calls::LongBackdropOff();
    ad_calls::ShowSmall();
}

}  // namespace sky

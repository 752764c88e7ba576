// LevelManager: the in-level rate prompt, its five stars and the way on to the clear panel.
#include "ads/ad_calls.h"
#include "level/level_manager.h"
#include "level/scene_object_calls.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "services/game_analytics.h"
#include "services/store_links.h"

namespace sky {

using scene_calls::SetActive;

void LevelManager::showingRateUsPanel() {
    SetActive(rateUsPanel, true);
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
    SetActive(rateUsPanel, false);
    StartCoroutine(NotNowRoutine());
}

void LevelManager::btn_NotNow() {
    SetActive(rateUsPanel, false);
    StartCoroutine(NotNowRoutine());
}

void LevelManager::btn_RateUsnotNow() {
    btn_NotNow();
}

Routine LevelManager::NotNowRoutine() {
    ad_calls::HideSmall();
    SetActive(LevelClearPanel, true);
    SetActive(nextButton, false);
    SetActive(restartButton, false);
    ad_calls::ShowLarge();
    // Game time, unlike the other waits of this scene.
    co_await WaitForSeconds{2};
    SetActive(nextButton, true);
    SetActive(restartButton, true);
}

Routine LevelManager::rateUsCoroutine() {
    SetActive(GameplayPanel, false);
    if (MainCameraComponent) MainCameraComponent->farClipPlane = 1;
    SetActive(CongratulationsPanel, true);
    co_await WaitForSecondsRealtime{3};
    SetActive(CongratulationsPanel, false);
    ad_calls::HideSmall();
    ad_calls::HideLarge();
    ad_calls::LongBackdropOff();
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait1;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(rateUsPanel, true);
    ad_calls::HideLarge();
    ad_calls::LongBackdropOff();
    ad_calls::ShowSmall();
}

}  // namespace sky

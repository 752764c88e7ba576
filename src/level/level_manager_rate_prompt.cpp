// LevelManager: the in-level rate prompt, its five stars and the way on to the clear panel.
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/app/app.h"
#include "platform/render/render.h"
#include "services/game_analytics.h"
#include "services/store_links.h"

namespace sky {

// Puts a rating prompt between a clear and its clear panel. rateUsCoroutine shows the
// congratulations and an interstitial, then opens the prompt and ends; the player's choice carries
// on from there. One to three stars just close the prompt, four and five also open the store page.
// Both ways run NotNowRoutine, which opens the clear panel, so the player reaches it whatever the
// answer.
void LevelManager::showingRateUsPanel() {
    rateUsPanel->SetActive(true);
}

void LevelManager::btn_start1_pressed() {
    context->gameAnalytics->Report("Rate1StartV");
    btn_NotNow();
}
void LevelManager::btn_start2_pressed() {
    context->gameAnalytics->Report("Rate2StartV");
    btn_NotNow();
}
void LevelManager::btn_start3_pressed() {
    context->gameAnalytics->Report("Rate3StartV");
    btn_NotNow();
}
// The lowest rating that leads to the store page.
void LevelManager::btn_start4_pressed() {
    context->gameAnalytics->Report("Rate4StartV");
    btn_RateNow();
}
void LevelManager::btn_start5_pressed() {
    context->gameAnalytics->Report("Rate5StartV");
    btn_RateNow();
}

// The clear panel is opened behind the store page as well, ready for the player's return.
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
    context->tarnwickAd->HideSmallBanner();
    LevelClearPanel->SetActive(true);
    // Next and restart stay hidden for two seconds while the large banner comes up.
    nextButton->SetActive(false);
    restartButton->SetActive(false);
    context->tarnwickAd->ShowLargeAdmobBanner();
    // Game time, unlike the other waits of this scene.
    co_await WaitForSeconds{2};
    nextButton->SetActive(true);
    restartButton->SetActive(true);
}

// Started by FRateUsCorutine, which pays the reward without waiting for this routine.
Routine LevelManager::rateUsCoroutine() {
    GameplayPanel->SetActive(false);
    MainCameraComponent->farClipPlane = 1;
    CongratulationsPanel->SetActive(true);
    co_await WaitForSecondsRealtime{3};
    CongratulationsPanel->SetActive(false);
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->HideLargeAdmobBanner();
    context->smallBannerCanvas->HideLongBackdrop();
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    context->tarnwickAd->ShowAdmobInterstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    rateUsPanel->SetActive(true);
    context->tarnwickAd->HideLargeAdmobBanner();
    context->smallBannerCanvas->HideLongBackdrop();
    // The prompt goes with the small banner; NotNowRoutine swaps it for the large one.
    context->tarnwickAd->ShowSmallAdmobBanner();
}

}  // namespace sky

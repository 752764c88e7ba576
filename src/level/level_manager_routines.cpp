// LevelManager: the ad-gated routines that open its panels and reload or leave the scene.
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "progress/progress.h"

namespace sky {

// Puts an interstitial in front of the clear, fail and pause panels, and carries the player on to
// the next scene. The first three share one order: hide the small banners, raise the ad panel,
// wait, show the ad, wait, then swap in the target panel with the large banner. The home and
// restart routines stop at a tap panel, whose button starts the rest. The last two can load scene
// 3 themselves.
Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Clear() {
    GameplayPanel->SetActive(false);
    MainCameraComponent->farClipPlane = 1;
    CongratulationsPanel->SetActive(true);
    co_await WaitForSecondsRealtime{3};
    CongratulationsPanel->SetActive(false);
    DevLog::Write("Level Clear Ad");
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->HideSmallBannerLong();
    context->smallBannerCanvas->HideLongBackdrop();
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    context->tarnwickAd->Admob_Interstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    LevelClearPanel->SetActive(true);
    context->tarnwickAd->ShowLargeAdmobBanner();
}

// Same order as after a clear, but with no congratulations before the ad.
Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Failed() {
    context->tarnwickAd->HideSmallBannerLong();
    context->smallBannerCanvas->HideLongBackdrop();
    context->tarnwickAd->HideSmallBanner();
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    context->tarnwickAd->Admob_Interstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    LevelFailPanel->SetActive(true);
    context->tarnwickAd->ShowLargeAdmobBanner();
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Pause() {
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->HideLargeAdmobBanner();
    context->smallBannerCanvas->HideLongBackdrop();
    context->tarnwickAd->HideSmallBannerLong();
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    context->tarnwickAd->Admob_Interstitial();
    co_await loadingAdWait2;
    // Raised before the ad panel goes, so the two overlap and the level never shows between them.
    PausePanel->SetActive(true);
    LoadingAd_Panel->SetActive(false);
    context->tarnwickAd->ShowLargeAdmobBanner();
}

// Closes every panel that could have led here and leaves the tap panel; HomeTapRoutine changes the
// scene.
Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Home() {
    tapToContinueHomePanel->SetActive(true);
    LoadingAd_Panel->SetActive(false);
    LevelClearPanel->SetActive(false);
    PausePanel->SetActive(false);
    LevelFailPanel->SetActive(false);
    co_await WaitForSecondsRealtime{1};
}

// Has nothing to wait for; RestartTapRoutine closes the other panels after the tap.
Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Restart() {
    tapToContinueRestart->SetActive(true);
    co_return;
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Next() {
    // The clear has already moved the saved level on: odd hands over to the tap panel.
    const int level = PlayerPrefs::GetInt(progress::KeysForMode(currentMode).current, 1);
    // A saved level of 7 waits for a tap, while 8 goes on to the loading panel and loads by itself
    // after six seconds. With nothing saved the default 1 counts as odd.
    if (level % 2 != 0) {
        tapToContinueNextLevel->SetActive(true);
        co_return;
    }
    LoadingPanelIn->SetActive(true);
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->ShowLargeAdmobBanner();
    co_await WaitForSecondsRealtime{6};
    Engine::Get().LoadScene(3);
}

// SkipLevelReward starts this after moving the saved level on, so scene 3 opens with the next
// level.
Routine LevelManager::LoadingWithLargeAdmobBanner() {
    // Frozen while the skipped level reloads; the new scene sets the time scale again.
    Time::SetTimeScale(0);
    timerIsRunning = false;
    LevelClearPanel->SetActive(false);
    LevelFailPanel->SetActive(false);
    PausePanel->SetActive(false);
    LoadingPanelIn->SetActive(true);
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->ShowLargeAdmobBanner();
    // Has to be a real-time wait: with the time scale at 0 a game-time wait would never end.
    co_await WaitForSecondsRealtime{6};
    Engine::Get().LoadScene(3);
}

}  // namespace sky

// LevelManager: the ad-gated routines that open its panels and reload or leave the scene.
#include "ads/ad_calls.h"
#include "level/level_manager.h"
#include "level/scene_object_calls.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "progress/progress.h"

namespace sky {

using scene_calls::SetActive;

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Clear() {
    SetActive(GameplayPanel, false);
    if (MainCameraComponent) MainCameraComponent->farClipPlane = 1;
    SetActive(CongratulationsPanel, true);
    co_await WaitForSecondsRealtime{3};
    SetActive(CongratulationsPanel, false);
    DevLog::Write("Level Clear Ad");
    ad_calls::HideSmall();
    ad_calls::HideLong();
    ad_calls::LongBackdropOff();
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait1;
    ad_calls::AdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(LevelClearPanel, true);
    ad_calls::ShowLarge();
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Failed() {
    ad_calls::HideLong();
    ad_calls::LongBackdropOff();
    ad_calls::HideSmall();
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait1;
    ad_calls::AdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(LevelFailPanel, true);
    ad_calls::ShowLarge();
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Pause() {
    ad_calls::HideSmall();
    ad_calls::HideLarge();
    ad_calls::LongBackdropOff();
    ad_calls::HideLong();
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait1;
    ad_calls::AdmobInterstitial();
    co_await loadingAdWait2;
    SetActive(PausePanel, true);
    SetActive(LoadingAd_Panel, false);
    ad_calls::ShowLarge();
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Home() {
    SetActive(tapToContinueHomePanel, true);
    SetActive(LoadingAd_Panel, false);
    SetActive(LevelClearPanel, false);
    SetActive(PausePanel, false);
    SetActive(LevelFailPanel, false);
    co_await WaitForSecondsRealtime{1};
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Restart() {
    SetActive(tapToContinueRestart, true);
    co_return;
}

Routine LevelManager::ShowLoadingAd_Admob_With_Large_Banner_Next() {
    // The clear has already moved the saved level on: odd hands over to the tap panel.
    const int level = PlayerPrefs::GetInt(progress::KeysForMode(currentMode).current, 1);
    if (level % 2 != 0) {
        SetActive(tapToContinueNextLevel, true);
        co_return;
    }
    SetActive(LoadingPanelIn, true);
    ad_calls::HideSmall();
    ad_calls::ShowLarge();
    co_await WaitForSecondsRealtime{6};
    Engine::Get().LoadScene(3);
}

Routine LevelManager::LoadingWithLargeAdmobBanner() {
    // Frozen while the skipped level reloads; the new scene sets the time scale again.
    Time::SetTimeScale(0);
    timerIsRunning = false;
    SetActive(LevelClearPanel, false);
    SetActive(LevelFailPanel, false);
    SetActive(PausePanel, false);
    SetActive(LoadingPanelIn, true);
    ad_calls::HideSmall();
    ad_calls::ShowLarge();
    co_await WaitForSecondsRealtime{6};
    Engine::Get().LoadScene(3);
}

}  // namespace sky

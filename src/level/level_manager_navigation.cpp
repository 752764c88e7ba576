// LevelManager: pause, home, restart, next level, skip, the tap-to-continue panels and the
// panel buttons' reports.
#include "ads/ad_calls.h"
#include "ads/rewarder_ads.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "level/scene_object_calls.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"

namespace sky {

using scene_calls::SetActive;

namespace {

void SetInteractable(Button* button, bool on) {
    if (button) button->interactable = on;
}

void ReportButton(const std::string& event) {
    DevLog::Write(BlueLogLine(event));
    ReportEvent(event);
}

}  // namespace

void LevelManager::Pause() {
    if (MainCameraComponent) MainCameraComponent->farClipPlane = 1;
    SetActive(PausePanel, true);
    // Not stopped, only slowed ten thousand times; Resume brings it back at 1.2.
    Time::SetTimeScale(0.0001f);
    timerIsRunning = false;
    SetActive(DisablePauseSounds, false);
    SetActive(AllAudioSources, false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Pause());
    ReportEvent("PauseV");
    DevLog::Write(OrangeLogLine("Pause_v"));
}

void LevelManager::Home() {
    Time::SetTimeScale(1);
    SetActive(PausePanel, false);
    SetActive(GameplayPanel, false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Home());
}

void LevelManager::Restart() {
    Time::SetTimeScale(1);
    SetActive(PausePanel, false);
    SetActive(GameplayPanel, false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Restart());
    // Only a clear in this scene moved the saved level on; step it back so the cleared level
    // plays again.
    if (!isLevelIncremented) return;
    if (currentMode == 1) {
        progress::StepBackLevel(1);
    } else if (currentMode == 0) {
        const int u = PlayerPrefs::GetInt(keys::CampaignUnlockedLevels, 1);
        const int back = progress::StepBackLevel(0);
        DevLog::Write("CurrentLevel after finished is " + std::to_string(back) +
                      "UnlockedLevels are" + std::to_string(u));
    }
}

void LevelManager::NextLevel() {
    timerIsRunning = true;
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Next());
    ReportEvent("NextV");
}

void LevelManager::SkipLevel() {
    context->rewarderAds->option = reward_code::SkipLevel;
    context->rewarderAds->ViewRewarded_Admob();
}

void LevelManager::SkipLevelReward() {
    SetActive(LevelFailPanel, false);
    progress::AdvanceLevel(currentMode);
    StartCoroutine(LoadingWithLargeAdmobBanner());
}

void LevelManager::btn_TapTOContinue() {
    SetInteractable(tapToContinue, false);
    GiveLevelClearReward(500);
    StartCoroutine(NextLevelTapRoutine());
}

void LevelManager::btn_RestartTapTOContinue() {
    SetInteractable(tapToRestart, false);
    StartCoroutine(RestartTapRoutine());
}

void LevelManager::btn_TapTOContinueHomeClick() {
    SetInteractable(btn_tapToContinueHome, false);
    StartCoroutine(HomeTapRoutine());
}

void LevelManager::Pause_Home() {
    ReportButton("Pause_HomeV");
}
void LevelManager::Pause_Restart() {
    ReportButton("Pause_RestartV");
}
void LevelManager::Win_Home() {
    ReportButton("Win_HomeV");
}
void LevelManager::Win_Restart() {
    ReportButton("Win_RestartV");
}
void LevelManager::Lose_Home() {
    ReportButton("Lose_HomeV");
}
void LevelManager::Lose_Restart() {
    ReportButton("Lose_RestartV");
}

Routine LevelManager::NextLevelTapRoutine() {
    SetActive(tapToContinueNextLevel, false);
    SetActive(LevelClearPanel, false);
    co_await TapRoutineTail(3);
}

Routine LevelManager::RestartTapRoutine() {
    SetActive(tapToContinueRestart, false);
    SetActive(LevelClearPanel, false);
    SetActive(LevelFailPanel, false);
    SetActive(PausePanel, false);
    co_await TapRoutineTail(3);
}

Routine LevelManager::HomeTapRoutine() {
    SetActive(LevelClearPanel, false);
    SetActive(LevelFailPanel, false);
    SetActive(PausePanel, false);
    SetActive(tapToContinueHomePanel, false);
    co_await TapRoutineTail(1);
}

Routine LevelManager::TapRoutineTail(int scene) {
    // Real-time waits throughout, so a slowed or frozen game does not hold the way out.
    SetActive(LoadingPanelIn, true);
    ad_calls::HideSmall();
    ad_calls::ShowLarge();
    co_await WaitForSecondsRealtime{3};
    // Cover and banner make way for the ad panel while the interstitial is due, then come back
    // over the scene change.
    ad_calls::LongBackdropOff();
    ad_calls::HideLarge();
    SetActive(LoadingPanelIn, false);
    SetActive(LoadingAd_Panel, true);
    co_await loadingAdWait1;
    ad_calls::ShowInterstitial();
    co_await loadingAdWait2;
    SetActive(LoadingAd_Panel, false);
    SetActive(LoadingPanelIn, true);
    ad_calls::ShowLarge();
    co_await WaitForSecondsRealtime{3};
    Engine::Get().LoadScene(scene);
}

}  // namespace sky

// LevelManager: pause, home, restart, next level, skip, the tap-to-continue panels and the
// panel buttons' reports.
#include "ads/rewarder_ads.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"

namespace sky {

namespace {

// Takes the player out of a level, or holds it, when a panel button is pressed. Home, Restart and
// an odd-numbered NextLevel first put up a tap panel; its tap handler then starts the matching tap
// routine, and these three end in TapRoutineTail, which shows the ad and loads the scene. Next and
// restart both load scene 3, so the saved level number has to be right before the load.
void ReportButton(GameAnalytics& analytics, const std::string& event) {
    DevLog::Write(analytics.BlueLogLine(event));
    analytics.Report(event);
}

}  // namespace

void LevelManager::Pause() {
    // Nothing farther than one unit from the camera is drawn while the panels are up.
    MainCameraComponent->farClipPlane = 1;
    PausePanel->SetActive(true);
    // Not stopped, only slowed ten thousand times; Resume brings it back at 1.2.
    Time::SetTimeScale(0.0001f);
    // TimerCoroutine does not read this flag; its loop goes on by physics steps until the time or
    // the level ends.
    timerIsRunning = false;
    DisablePauseSounds->SetActive(false);
    // These sources may be unset, while DisablePauseSounds above must be set.
    if (AllAudioSources) AllAudioSources->SetActive(false);
    // Covers the panel with the ad, then activates it again with the large banner.
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Pause());
    context->gameAnalytics->Report("PauseV");
    DevLog::Write(context->gameAnalytics->OrangeLogLine("Pause_v"));
}

// Only raises the tap panel; scene 1 loads after btn_TapTOContinueHomeClick.
void LevelManager::Home() {
    Time::SetTimeScale(1);
    PausePanel->SetActive(false);
    GameplayPanel->SetActive(false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Home());
}

void LevelManager::Restart() {
    Time::SetTimeScale(1);
    PausePanel->SetActive(false);
    GameplayPanel->SetActive(false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Restart());
    // Only a clear in this scene moved the saved level on; step it back so the cleared level
    // plays again.
    if (!isLevelIncremented) return;
    // If the clear moved the saved level from 5 to 6, this takes it back to 5. Modes other than 0
    // and 1 keep their number.
    if (currentMode == 1) {
        progress::StepBackLevel(1);
    } else if (currentMode == 0) {
        // Read for the log line only.
        const int u = PlayerPrefs::GetInt(keys::CampaignUnlockedLevels, 1);
        const int back = progress::StepBackLevel(0);
        DevLog::Write("CurrentLevel after finished is " + std::to_string(back) +
                      "UnlockedLevels are" + std::to_string(u));
    }
}

void LevelManager::NextLevel() {
    timerIsRunning = true;
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Next());
    context->gameAnalytics->Report("NextV");
}

// The option says which reward the video is for, so it is set before the request; Get2xCoins
// shares the same object and sets its own.
void LevelManager::SkipLevel() {
    context->rewarderAds->option = reward_code::SkipLevel;
    context->rewarderAds->ViewRewarded_Admob();
}

void LevelManager::SkipLevelReward() {
    LevelFailPanel->SetActive(false);
    // Must come before the reload, which would otherwise bring the skipped level back.
    progress::AdvanceLevel(currentMode);
    StartCoroutine(LoadingWithLargeAdmobBanner());
}

void LevelManager::btn_TapTOContinue() {
    // Switched off before paying, so a second tap cannot add the coins again or start a second
    // routine.
    tapToContinue->interactable = false;
    // A flat 500 on top of the air-time reward that PayClear has already saved.
    GiveLevelClearReward(500);
    StartCoroutine(NextLevelTapRoutine());
}

void LevelManager::btn_RestartTapTOContinue() {
    tapToRestart->interactable = false;
    StartCoroutine(RestartTapRoutine());
}

void LevelManager::btn_TapTOContinueHomeClick() {
    btn_tapToContinueHome->interactable = false;
    StartCoroutine(HomeTapRoutine());
}

// Like the five methods below, only logs and reports the press; Home and Restart do the work.
void LevelManager::Pause_Home() {
    ReportButton(*context->gameAnalytics, "Pause_HomeV");
}
void LevelManager::Pause_Restart() {
    ReportButton(*context->gameAnalytics, "Pause_RestartV");
}
void LevelManager::Win_Home() {
    ReportButton(*context->gameAnalytics, "Win_HomeV");
}
void LevelManager::Win_Restart() {
    ReportButton(*context->gameAnalytics, "Win_RestartV");
}
void LevelManager::Lose_Home() {
    ReportButton(*context->gameAnalytics, "Lose_HomeV");
}
void LevelManager::Lose_Restart() {
    ReportButton(*context->gameAnalytics, "Lose_RestartV");
}

Routine LevelManager::NextLevelTapRoutine() {
    tapToContinueNextLevel->SetActive(false);
    LevelClearPanel->SetActive(false);
    co_await TapRoutineTail(3);
}

Routine LevelManager::RestartTapRoutine() {
    tapToContinueRestart->SetActive(false);
    LevelClearPanel->SetActive(false);
    LevelFailPanel->SetActive(false);
    PausePanel->SetActive(false);
    co_await TapRoutineTail(3);
}

Routine LevelManager::HomeTapRoutine() {
    LevelClearPanel->SetActive(false);
    LevelFailPanel->SetActive(false);
    PausePanel->SetActive(false);
    tapToContinueHomePanel->SetActive(false);
    co_await TapRoutineTail(1);
}

// Callers close their own panels first and pass the scene to load: 1 for home, 3 for next and
// restart.
Routine LevelManager::TapRoutineTail(int scene) {
    // Real-time waits throughout, so a slowed or frozen game does not hold the way out.
    LoadingPanelIn->SetActive(true);
    context->tarnwickAd->HideSmallBanner();
    context->tarnwickAd->ShowLargeAdmobBanner();
    co_await WaitForSecondsRealtime{3};
    // Cover and banner make way for the ad panel while the interstitial is due, then come back
    // over the scene change.
    context->smallBannerCanvas->HideLongBackdrop();
    context->tarnwickAd->HideLargeAdmobBanner();
    LoadingPanelIn->SetActive(false);
    LoadingAd_Panel->SetActive(true);
    co_await loadingAdWait1;
    // Asked for between the two waits, so the ad panel is already up when it is due and stays up
    // for a while after.
    context->tarnwickAd->ShowAdmobInterstitial();
    co_await loadingAdWait2;
    LoadingAd_Panel->SetActive(false);
    LoadingPanelIn->SetActive(true);
    context->tarnwickAd->ShowLargeAdmobBanner();
    co_await WaitForSecondsRealtime{3};
    Engine::Get().LoadScene(scene);
}

}  // namespace sky

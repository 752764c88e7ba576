// LevelManager: description table, the start sequence, SetLevel, Resume and the opening delay.
#include "level/level_manager.h"

#include <algorithm>

#include "ads/rewarder_ads.h"
#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "level/gameplay_context.h"
#include "platform/app/app.h"
#include "platform/audio/audio.h"
#include "platform/physics/physics.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"

namespace sky {

// Opens a level and brings it to the point where it can be played. Start reads the saved mode and
// level, SetLevel shows the matching track and starts the countdown where the mode has one, and
// Resume applies the running state that it shares with the return from a pause. A short animation
// then ends in StartGameplay, which resets the attempt and allows failure. Start has to read the
// mode before SetLevel, and set the time scale after Resume, because each later step relies on or
// overrides the earlier one.
LevelManager* LevelManager::instance = nullptr;
// Mode 0 plays without a countdown and other values with one. The mode also picks which saved
// level keys are used. Being static, it keeps its value between scenes until Start reads it again.
int LevelManager::currentMode = 0;

const ClassInfo& LevelManager::StaticInfo() {
    using L = LevelManager;
    // The table is built once and shared. Members inherited from LevelHud and LevelRewards are
    // listed as the controller's own, so scripts find them in one place. The entries currentLevel
    // and CurrentLevel are separate fields that differ only in their first letter: Start fills the
    // first and SetLevel the second. The ad waits are computed entries because they are given as
    // seconds rather than as wait objects.
    static const ClassInfo info =
        Describe<L>("LevelManager")
            .Static("instance", &L::instance)
            .Static("currentMode", &L::currentMode)
            .Field("context", &L::context)
            .Field("currentLevel", &L::currentLevel)
            .Field("CurrentLevel", &L::CurrentLevel)
            .Field("Levels", &L::Levels)
            .Field("AllLevels", &L::AllLevels)
            .Field("NextButtons", &L::NextButtons)
            .Field("ShowCurrentLevel", &L::ShowCurrentLevel)
            .Field("CurrentLevelText", &L::CurrentLevelText)
            .Field("TimerObj", &L::TimerObj)
            .Field("Timer", &L::Timer)
            .Field("TimeToCompleteLevel", &L::TimeToCompleteLevel)
            .Field("timeRemaining", &L::timeRemaining)
            .Field("TutorialHand", &L::TutorialHand)
            .Field("UnlockAllLevelsButton", &L::UnlockAllLevelsButton)
            .Field("Canvas", &L::Canvas)
            .Field("GameplayPanel", &L::GameplayPanel)
            .Field("VehicleCanvas", &L::VehicleCanvas)
            .Field("PausePanel", &L::PausePanel)
            .Field("LevelClearPanel", &L::LevelClearPanel)
            .Field("LevelFailPanel", &L::LevelFailPanel)
            .Field("LoadingPanelIn", &L::LoadingPanelIn)
            .Field("LoadingPanelOut", &L::LoadingPanelOut)
            .Field("LoadingAd_Panel", &L::LoadingAd_Panel)
            .Field("CongratulationsPanel", &L::CongratulationsPanel)
            .Field("rateUsPanel", &L::rateUsPanel)
            .Field("tapToContinueNextLevel", &L::tapToContinueNextLevel)
            .Field("tapToContinueHomePanel", &L::tapToContinueHomePanel)
            .Field("tapToContinueRestart", &L::tapToContinueRestart)
            .Field("tapToContinue", &L::tapToContinue)
            .Field("btn_tapToContinueHome", &L::btn_tapToContinueHome)
            .Field("tapToRestart", &L::tapToRestart)
            .Field("nextButton", &L::nextButton)
            .Field("restartButton", &L::restartButton)
            .Field("ReviveButton", &L::ReviveButton)
            .Field("ReviveButtonRectTransform", &L::ReviveButtonRectTransform)
            .Field("Get2XCoinsButton", &L::Get2XCoinsButton)
            .Field("DoubleRewardedImage", &L::DoubleRewardedImage)
            .Field("LevelClearRewardText", &L::LevelClearRewardText)
            .Field("LevelClearRewardAfterAdText", &L::LevelClearRewardAfterAdText)
            .Field("DoubleRewardShownText", &L::DoubleRewardShownText)
            .Field("AirTime", &L::AirTime)
            .Field("AirTime2", &L::AirTime2)
            .Field("AirTimeCounter", &L::AirTimeCounter)
            .Field("blackImage", &L::blackImage)
            .Field("DisablePauseSounds", &L::DisablePauseSounds)
            .Field("mainCarRigidBody", &L::mainCarRigidBody)
            .Field("AllAudioSources", &L::AllAudioSources)
            .Field("vehicleMobileInputs", &L::vehicleMobileInputs)
            // Described names keep their spelling for scripts; the members are spelt right.
            .Field("MainCameraCompopnent", &L::MainCameraComponent)
            .Field("DirectionalLight", &L::DirectionalLight)
            .Field("music", &L::music)
            .Field("BGmusics", &L::BGmusics)
            .Field("canFail", &L::canFail)
            .Field("isClear", &L::isClear)
            .Field("airTime", &L::airTime)
            .Field("amount", &L::amount)
            .Field("doubleReward", &L::doubleReward)
            .Field("isLevelIncremented", &L::isLevelIncremented)
            .Field("inAir", &L::inAir)
            .Field("timerIsRunning", &L::timerIsRunning)
            .Computed("loadingAdWait1", [](const L& l) { return l.loadingAdWait1.seconds(); })
            .Computed("loadingAdWait2", [](const L& l) { return l.loadingAdWait2.seconds(); })
            .Op("SetLevel", &L::SetLevel)
            .Op("Resume", &L::Resume)
            .Op("SetQuality", &L::SetQuality)
            .Op("DisableButtons", &L::DisableButtons)
            .Op("StartGameplay", &L::StartGameplay)
            .Op("tuturialHand", &L::tutorialHand)
            .Op("SetReviveButton", &L::SetReviveButton)
            .Op("LevelClear", &L::LevelClear)
            .Op("LevelFailed", &L::LevelFailed)
            .Op("TimerCoroutine", &L::TimerCoroutine)
            .Op("DisplayTime", &L::DisplayTime)
            .Op("Pause", &L::Pause)
            .Op("Home", &L::Home)
            .Op("Restart", &L::Restart)
            .Op("NextLevel", &L::NextLevel)
            .Op("SkipLevel", &L::SkipLevel)
            // Reward actions keep their described leading underscore for scripts.
            .Op("_SkipLevel", &L::SkipLevelReward)
            .Op("btn_TapTOContinue", &L::btn_TapTOContinue)
            .Op("btn_RestartTapTOContinue", &L::btn_RestartTapTOContinue)
            .Op("btn_TapTOContinueHomeClick", &L::btn_TapTOContinueHomeClick)
            .Op("Pause_Home", &L::Pause_Home)
            .Op("Pause_Restart", &L::Pause_Restart)
            .Op("Win_Home", &L::Win_Home)
            .Op("Win_Restart", &L::Win_Restart)
            .Op("Lose_Home", &L::Lose_Home)
            .Op("Lose_Restart", &L::Lose_Restart)
            .Op("GiveLevelClearReward", &L::GiveLevelClearReward)
            .Op("FLevelClearCoroutine", &L::FLevelClearCoroutine)
            .Op("FRateUsCorutine", &L::FRateUsCorutine)
            .Op("Get2xCoins", &L::Get2xCoins)
            .Op("_Get2xCoins", &L::Get2xCoinsReward)
            .Op("RefreshCoins", &L::RefreshCoins)
            .Op("ClaimRewardPanel", &L::ClaimRewardPanel)
            .Op("showingRateUsPanel", &L::showingRateUsPanel)
            .Op("btn_start1_pressed", &L::btn_start1_pressed)
            .Op("btn_start2_pressed", &L::btn_start2_pressed)
            .Op("btn_start3_pressed", &L::btn_start3_pressed)
            .Op("btn_start4_pressed", &L::btn_start4_pressed)
            .Op("btn_start5_pressed", &L::btn_start5_pressed)
            .Op("btn_RateNow", &L::btn_RateNow)
            .Op("btn_NotNow", &L::btn_NotNow)
            .Op("btn_RateUsnotNow", &L::btn_RateUsnotNow)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Clear",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Clear)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Failed",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Failed)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Pause",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Pause)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Home",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Home)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Restart",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Restart)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Next",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Next)
            .Op("LoadingWithLargeAdmobBanner", &L::LoadingWithLargeAdmobBanner)
            .Op("rateUsCoroutine", &L::rateUsCoroutine);
    return info;
}

void LevelManager::Awake() {
    instance = this;
    // The actions capture this controller, so they must be replaced before it is destroyed;
    // OnDestroy does that.
    RewarderAds::SetRewardAction(reward_code::SkipLevel, [this] { SkipLevelReward(); });
    RewarderAds::SetRewardAction(reward_code::DoubleCoins, [this] { Get2xCoinsReward(); });
}

void LevelManager::OnDestroy() {
    // The test keeps a newer controller's pointer: if another one has already run Awake, instance
    // is no longer this one and must stay as it is.
    if (instance == this) instance = nullptr;
    // A video that ends after the scene has gone pays nothing here.
    RewarderAds::SetRewardAction(reward_code::SkipLevel, {});
    RewarderAds::SetRewardAction(reward_code::DoubleCoins, {});
}

void LevelManager::RequireSetUp() const {
    // The three names are the exceptions, references that may still be null at this point. Code
    // that uses them has to test first, as Resume does with AllAudioSources.
    RequireReferences(*this, {"mainCarRigidBody", "AllAudioSources", "vehicleMobileInputs"});
}

void LevelManager::Start() {
    // A device reporting exactly 4096 gets 60 frames a second; only those below it are held to 30.
    Time::SetTargetFrameRate(Application::systemMemorySize() < 4096 ? 30 : 60);
    // This comes first because the level key below, and SetLevel's choice of countdown, both
    // depend on the mode. With nothing saved the mode is 0.
    currentMode = PlayerPrefs::GetInt(keys::Mode, 0);
    PlayerPrefs::SetInt(keys::Tutorial, 1);
    PlayerPrefs::SetInt(keys::MainMenuTutorialHand, 1);

    // With no saved level the mode begins at level 1.
    currentLevel = PlayerPrefs::GetInt(progress::KeysForMode(currentMode).current, 1);
    ShowCurrentLevel->text = "Level: " + std::to_string(currentLevel);
    // The hand appears only for the first level of mode 0; level 1 of another mode does not show
    // it.
    if (currentMode == 0 && currentLevel == 1) TutorialHand->SetActive(true);

    // Resume below chooses again on its own test; both run, its choice last.
    BannerForScreen(Screen::width() <= 2000);
    VehicleCanvas->SetActive(false);
    // The level is set up before Resume. In a timed mode this also starts the countdown routine,
    // so Resume needs only to touch its flag.
    SetLevel();
    Resume();
    DisablePauseSounds->SetActive(true);

    // The opening delay: a scale animation in game time whose end opens the level for play.
    TweenScale(transform(), Vec3{1, 1, 1}, 1.5f).OnComplete([this] { StartGameplay(); });
    // Resume's 1.2 is the pace after a pause; a level starts at 1.
    Time::SetTimeScale(1);
    // Without a saved choice, quality 1 applies: the low renderer setting with hard shadows.
    SetQuality(PlayerPrefs::GetInt(keys::Quality, 1));
    // The clip has to be assigned before Play, which starts whatever clip the source holds.
    music->clip = BGmusics;
    music->Play();
    DisableButtons();
    context->gameAnalytics->Report("GamePlayV");
}

void LevelManager::OnApplicationFocus(bool focus) {
    // Covers the screen while the application is out of focus and uncovers it when focus returns.
    blackImage->SetActive(!focus);
}

int LevelManager::TrackIndexFor(int level) const {
    // With 90 tracks, level 1 gives index 0 and level 90 gives 89, while 0 and 91 both fall back
    // to 89. With no tracks the result is -1, so a caller must check for an empty list before
    // indexing.
    const int count = static_cast<int>(Levels.size());
    if (level >= 1 && level <= count) return level - 1;
    return count - 1;
}

void LevelManager::SetLevel() {
    AllLevels->SetActive(true);
    // The level is read from the saved value again rather than taken from currentLevel, so
    // SetLevel also works when called by itself through the description.
    CurrentLevel = PlayerPrefs::GetInt(progress::KeysForMode(currentMode).current, 1);
    // Everything is switched off first, so that whichever track was on in the scene, just the
    // chosen one remains.
    for (GameObject* level : Levels) level->SetActive(false);
    // An empty list would give index -1, which becomes a huge number once cast to size_t.
    if (!Levels.empty())
        Levels[static_cast<std::size_t>(TrackIndexFor(CurrentLevel))]->SetActive(true);
    CurrentLevelText->text = "LVL: " + std::to_string(CurrentLevel);

    // The last track offers no next level; neither does a number with no track of its own.
    const int count = static_cast<int>(Levels.size());
    // With 90 tracks, level 89 keeps its next buttons and level 90 loses them. The buttons are
    // only ever hidden here, not switched back on.
    if (CurrentLevel >= count || CurrentLevel < 1)
        for (GameObject* button : NextButtons) button->SetActive(false);

    // The flag is set before the routine starts, so the routine finds it true however soon its
    // first step runs.
    if (currentMode != 0) {
        TimerObj->SetActive(true);
        timerIsRunning = true;
        StartCoroutine(TimerCoroutine());
        context->gameAnalytics->Report("TimerLevelStartV", "Level", CurrentLevel);
        DevLog::Write(context->gameAnalytics->OrangeLogLine("TimerLevelStart_v"));
    } else {
        context->gameAnalytics->Report("LevelStartV", "Level", CurrentLevel);
        DevLog::Write(context->gameAnalytics->OrangeLogLine("CampaignLevelStart_v"));
    }
}

void LevelManager::BannerForScreen(bool small) {
    // Each branch hides the other banner as well as showing its own, because Start leads here
    // twice and its two size tests can disagree.
    if (small) {
        context->tarnwickAd->ShowSmallAdmobBanner();
        context->tarnwickAd->HideSmallBannerLong();
        context->smallBannerCanvas->HideLongBackdrop();
        DevLog::Write("Small Device Detected");
    } else {
        context->tarnwickAd->HideSmallBanner();
        context->tarnwickAd->ShowSmallAdmobBannerLong();
        DevLog::Write("Large Device Detected");
    }
}

void LevelManager::Resume() {
    // LevelFailed pulls the far plane in to 1 to blank the view; 500 lets the track be seen.
    MainCameraComponent->farClipPlane = 500;
    context->tarnwickAd->HideLargeAdmobBanner();
    // Setting the flag is enough, since SetLevel has already started the routine; starting it
    // again would leave two countdowns running. The mode is read from the saved key here, not from
    // currentMode.
    if (PlayerPrefs::GetInt(keys::Mode, 0) == 1) timerIsRunning = true;
    // After a pause the level runs 20 % faster than at its start.
    Time::SetTimeScale(1.2f);
    PausePanel->SetActive(false);
    DisablePauseSounds->SetActive(true);
    // The sound object comes with the car, so it is null when the level has no car.
    if (AllAudioSources) AllAudioSources->SetActive(true);
    // A screen of 1950 by 1080 passes as small in Start's test but not in this one, so it ends
    // with the long banner. A width of 1800 is small in both.
    BannerForScreen(Screen::width() < 1920 || Screen::height() < 1080);
    context->gameAnalytics->Report("ResumeV");
    DevLog::Write(context->gameAnalytics->OrangeLogLine("Resume_v"));
}

void LevelManager::SetQuality(int i) {
    // 2 keeps the light as the scene set it up and also asks the renderer for its high quality.
    RenderSettings::SetQuality(i == 2 ? RenderSettings::Quality::High
                                      : RenderSettings::Quality::Low);
    // Shadows change only for 1 and 0. A number outside 0 to 2 takes the low renderer setting and
    // leaves the light alone.
    if (i == 1) DirectionalLight->shadows = Light::Shadows::Hard;
    if (i == 0) DirectionalLight->shadows = Light::Shadows::None;
}

void LevelManager::DisableButtons() {
    // Once all levels are unlocked there is nothing left to offer. The button is only hidden, so
    // without the saved flag it stays as the scene has it.
    if (PlayerPrefs::GetInt(keys::AllLevelsUnlocked, 0) == 1)
        UnlockAllLevelsButton->SetActive(false);
}

// Runs when the opening animation completes, about 1.5 seconds into the level. That animation uses
// game time, so stopping the time scale also holds this back.
void LevelManager::StartGameplay() {
    LevelClearPanel->SetActive(false);
    LevelFailPanel->SetActive(false);
    Canvas->SetActive(true);
    // canFail starts out false, so a LevelFailed call during the opening delay stops at its guard
    // and does not end the attempt.
    canFail = true;
    isClear = false;
    airTime = 0;
    LoadingPanelOut->SetActive(false);
    // Hiding the button also readies its slide, which plays only when the button goes from hidden
    // to shown.
    SetReviveButton(false);
}

}  // namespace sky

// LevelManager: the revive button, the level clear and the level failure.
#include "frontend/sound_manager.h"
#include "level/car_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"

namespace sky {

// Ends an attempt, either as a clear or as a failure. LevelClear brakes the car, stops the
// countdown, picks the closing route and then moves the saved progress on; LevelFailed counts the
// failure, removes the car and starts the failure routine. They are tied together by canFail: a
// clear switches it off, so a fall after the finish no longer counts.
void LevelManager::LevelClear() {
    MainCameraComponent->clearFlags = Camera::ClearFlags::SolidColor;
    DevLog::Write("Level CLeared called");
    if (vehicleMobileInputs) {
        vehicleMobileInputs->ForceGas(0);
        vehicleMobileInputs->ForceBrake(1);
    }
    canFail = false;
    isClear = true;
    timerIsRunning = false;
    context->soundManager->PlaySound(3);
    if (AllAudioSources) AllAudioSources->SetActive(false);
    GameplayPanel->SetActive(false);
    LevelClearPanel->SetActive(false);

    // The route is chosen by the campaign key in both modes.
    const int c = PlayerPrefs::GetInt(keys::CampaignCurrentLevel, 1);
    // c is read before AdvanceLevel moves progress on, so in the campaign it is the level just
    // finished: 3 leads to the rate prompt, 4 to the ordinary clear. The CurrentLevel test catches
    // level 90 in the other modes, where c still holds the campaign's number.
    if (c == 90 || CurrentLevel == 90)
        StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Home());
    else if (c == 3 || c == 11 || c == 31)
        FRateUsCorutine();
    else
        FLevelClearCoroutine();
    // An amount of 500 is shown as 1000; the saturating sum keeps a huge amount from overflowing.
    DoubleRewardShownText->text = std::to_string(progress::SaturatingAdd(amount, amount));

    if (currentMode != 0) {
        const int t = progress::AdvanceLevel(currentMode);
        isLevelIncremented = true;
        context->gameAnalytics->Report("TimerLevelCompletedV", "Level", t);
    } else {
        // Read before the advance, so the log shows the unlocked levels as they stood before this
        // clear.
        const int u = PlayerPrefs::GetInt(keys::CampaignUnlockedLevels, 1);
        const int next = progress::AdvanceLevel(currentMode);
        isLevelIncremented = true;
        DevLog::Write("CurrentLevel after finished is " + std::to_string(next) +
                      "UnlockedLevels are" + std::to_string(u));
        context->gameAnalytics->Report("LevelCompletedV", "Level", next);
    }
}

void LevelManager::LevelFailed() {
    // The 3D view goes blank behind the panels on every call, also before play begins.
    MainCameraComponent->farClipPlane = 1;
    MainCameraComponent->clearFlags = Camera::ClearFlags::SolidColor;
    if (!canFail) return;
    timerIsRunning = false;
    DevLog::Write("Level Failed  called");

    const int d = PlayerPrefs::GetInt(keys::DeathCounter, 0);
    // The stored count runs 0, 1, 2: the third failure makes 3 and sets it back to 0.
    if (progress::SaturatingAdd(d, 1) == 3) {
        PlayerPrefs::SetInt(keys::DeathCounter, 0);
        DevLog::Write("Show Level Failed Ad");
    } else {
        PlayerPrefs::SetInt(keys::DeathCounter, progress::SaturatingAdd(d, 1));
    }

    context->carManager->DeactivateCurrentCar();
    if (AllAudioSources) AllAudioSources->SetActive(false);
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Failed());
}

}  // namespace sky

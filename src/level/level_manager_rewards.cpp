// LevelManager: the clear reward, its doubling by video, and the in-level rate prompt.
#include "ads/ad_calls.h"
#include "ads/rewarder_ads.h"
#include "level/level_manager.h"
#include "level/scene_object_calls.h"
#include "platform/app/app.h"
#include "platform/prefs/prefs.h"
#include "platform/render/render.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"
#include "services/game_analytics.h"
#include "services/store_links.h"

namespace sky {

using scene_calls::SetActive;

void LevelManager::GiveLevelClearReward(int reward) {
    progress::AddCoins(reward);
}

void LevelManager::FLevelClearCoroutine() {
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Clear());
    SetActive(GameplayPanel, false);
    canFail = false;
    amount = LevelClearReward(airTime);
    // Saved at once: the coins stay even if the player leaves during the congratulations.
    GiveLevelClearReward(amount);
    if (LevelClearRewardText) LevelClearRewardText->text = std::to_string(amount);
}

void LevelManager::FRateUsCorutine() {
    StartCoroutine(rateUsCoroutine());
    canFail = false;
    amount = LevelClearReward(airTime);
    GiveLevelClearReward(amount);
    if (LevelClearRewardText) LevelClearRewardText->text = std::to_string(amount);
}

void LevelManager::Get2xCoins() {
    if (!RewarderAds::instance) return;
    RewarderAds::instance->option = reward_code::DoubleCoins;
    RewarderAds::instance->ViewRewarded_Admob();
}

void LevelManager::_Get2xCoins() {
    SetActive(Get2XCoinsButton, false);
    if (LevelClearRewardAfterAdText) LevelClearRewardAfterAdText->gameObject().SetActive(true);
    const int doubled = progress::SaturatingAdd(amount, amount);
    DevLog::Write(std::to_string(doubled));
    ad_calls::LongBackdropOff();
    ad_calls::HideLarge();
    doubleReward = doubled;
    progress::AddCoins(doubleReward);
    SetActive(DoubleRewardedImage, true);
    if (LevelClearRewardAfterAdText)
        LevelClearRewardAfterAdText->text = "Congratulations\nYour Reward has been doubled\n" +
                                            std::to_string(amount) +
                                            "x2=" + std::to_string(doubleReward);
}

void LevelManager::RefreshCoins() {
    if (LevelClearRewardText)
        LevelClearRewardText->text = std::to_string(PlayerPrefs::GetInt(keys::Coins, 0)) + "/-";
}

void LevelManager::ClaimRewardPanel() {
    ad_calls::ShowLarge();
}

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

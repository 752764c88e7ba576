// LevelManager: the clear reward and its doubling by video.
#include "ads/ad_calls.h"
#include "ads/rewarder_ads.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"

namespace sky {

void LevelManager::GiveLevelClearReward(int reward) {
    progress::AddCoins(reward);
}

void LevelManager::FLevelClearCoroutine() {
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Clear());
    GameplayPanel->SetActive(false);
    canFail = false;
    amount = LevelClearReward(airTime);
    // Saved at once: the coins stay even if the player leaves during the congratulations.
    GiveLevelClearReward(amount);
    LevelClearRewardText->text = std::to_string(amount);
}

void LevelManager::FRateUsCorutine() {
    StartCoroutine(rateUsCoroutine());
    canFail = false;
    amount = LevelClearReward(airTime);
    GiveLevelClearReward(amount);
    LevelClearRewardText->text = std::to_string(amount);
}

void LevelManager::Get2xCoins() {
    context->rewarderAds->option = reward_code::DoubleCoins;
    context->rewarderAds->ViewRewarded_Admob();
}

void LevelManager::Get2xCoinsReward() {
    Get2XCoinsButton->SetActive(false);
    LevelClearRewardAfterAdText->gameObject().SetActive(true);
    const int doubled = progress::SaturatingAdd(amount, amount);
    DevLog::Write(std::to_string(doubled));
    ad_calls::LongBackdropOff();
    ad_calls::HideLarge();
    doubleReward = doubled;
    progress::AddCoins(doubleReward);
    DoubleRewardedImage->SetActive(true);
    LevelClearRewardAfterAdText->text = "Congratulations\nYour Reward has been doubled\n" +
                                        std::to_string(amount) +
                                        "x2=" + std::to_string(doubleReward);
}

void LevelManager::RefreshCoins() {
    LevelClearRewardText->text = std::to_string(PlayerPrefs::GetInt(keys::Coins, 0)) + "/-";
}

void LevelManager::ClaimRewardPanel() {
    ad_calls::ShowLarge();
}

}  // namespace sky

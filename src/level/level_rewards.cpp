// The clear reward's own operations: paying, doubling and showing the coins.
#include "level/level_rewards.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "ads/small_banner_canvas.h"
#include "ads/tarnwick_ad.h"
#include "level/gameplay_context.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"

namespace sky {

int LevelClearReward(float airTimeSeconds) {
    // Whole seconds, truncated toward zero; a huge or broken air time saturates instead of
    // overflowing the conversion.
    const double seconds = std::trunc(static_cast<double>(airTimeSeconds));
    const double reward = 500.0 + 10.0 * (std::isnan(seconds) ? 0.0 : seconds);
    constexpr double kMax = std::numeric_limits<int>::max();
    constexpr double kMin = std::numeric_limits<int>::min();
    return static_cast<int>(std::clamp(reward, kMin, kMax));
}

void LevelRewards::GiveLevelClearReward(int reward) {
    progress::AddCoins(reward);
}

void LevelRewards::PayClear(float airTime) {
    amount = LevelClearReward(airTime);
    // Saved at once: the coins stay even if the player leaves during the congratulations.
    GiveLevelClearReward(amount);
    LevelClearRewardText->text = std::to_string(amount);
}

void LevelRewards::Get2xCoinsReward(const GameplayContext& context) {
    Get2XCoinsButton->SetActive(false);
    LevelClearRewardAfterAdText->gameObject().SetActive(true);
    const int doubled = progress::SaturatingAdd(amount, amount);
    DevLog::Write(std::to_string(doubled));
    context.smallBannerCanvas->HideLongBackdrop();
    context.tarnwickAd->HideLargeAdmobBanner();
    doubleReward = doubled;
    progress::AddCoins(doubleReward);
    DoubleRewardedImage->SetActive(true);
    LevelClearRewardAfterAdText->text = "Congratulations\nYour Reward has been doubled\n" +
                                        std::to_string(amount) +
                                        "x2=" + std::to_string(doubleReward);
}

void LevelRewards::RefreshCoins() {
    LevelClearRewardText->text = std::to_string(PlayerPrefs::GetInt(keys::Coins, 0)) + "/-";
}

void LevelRewards::ClaimRewardPanel(const GameplayContext& context) {
    context.tarnwickAd->ShowLargeAdmobBanner();
}

}  // namespace sky

// LevelManager: the clear's reward routines and the doubling video's request.
#include "ads/rewarder_ads.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"

namespace sky {

// Settles a clear: starts the routine that leads to the clear panel or the rate prompt, bars a
// later fail and pays the air-time reward without waiting for the ad.
void LevelManager::FLevelClearCoroutine() {
    StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Clear());
    GameplayPanel->SetActive(false);
    canFail = false;
    PayClear(airTime);
}

void LevelManager::FRateUsCorutine() {
    StartCoroutine(rateUsCoroutine());
    // From here a countdown that runs out ends without calling LevelFailed.
    canFail = false;
    PayClear(airTime);
}

void LevelManager::Get2xCoins() {
    context->rewarderAds->option = reward_code::DoubleCoins;
    context->rewarderAds->ViewRewarded_Admob();
}

void LevelManager::Get2xCoinsReward() {
    LevelRewards::Get2xCoinsReward(*context);
}

void LevelManager::ClaimRewardPanel() {
    LevelRewards::ClaimRewardPanel(*context);
}

}  // namespace sky

// A level clear's coins: the reward for the air time, its display on the clear panel and its
// doubling after a video. The controller owns it and pays it at the clear.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;
class Text;

struct LevelRewards {
    // The clear reward and its doubled value.
    int amount = 0;
    int doubleReward = 0;
    GameObject* Get2XCoinsButton = nullptr;
    GameObject* DoubleRewardedImage = nullptr;
    Text* LevelClearRewardText = nullptr;
    Text* LevelClearRewardAfterAdText = nullptr;
    Text* DoubleRewardShownText = nullptr;

    void GiveLevelClearReward(int reward);
    // Computes the reward for this air time, saves it at once and shows it.
    void PayClear(float airTime);
    // The doubling video's reward action; the banners it hides come from the scene's participants.
    void Get2xCoinsReward(const GameplayContext& context);
    void RefreshCoins();
    void ClaimRewardPanel(const GameplayContext& context);
};

// Coins for a clear: 500 plus 10 for every whole second of air time.
int LevelClearReward(float airTimeSeconds);

}  // namespace sky

// The campaign map's statics, rules and description.
#include "level_select/level_controller.h"

#include "ads/rewarder_ads.h"
#include "progress/keys.h"

namespace sky {

LevelController* LevelController::instance = nullptr;
int LevelController::index = 0;

const ClassInfo& LevelController::StaticInfo() {
    static const ClassInfo info = DescribeMap<LevelController>("LevelController", "levelButtons",
                                                               "LockedLevel", &instance, &index);
    return info;
}

LevelController::LevelController()
    : LevelMap({keys::CampaignUnlockedLevels, reward_code::CampaignLevel, 4.0f, true, false}) {}

void LevelController::Awake() {
    if (!instance) instance = this;
    // The dispatcher reaches the live map; with no map in the scene the reward is dropped.
    RewarderAds::SetRewardAction(reward_code::CampaignLevel, [] {
        if (instance) instance->Btn_WatchVideoToUnlock();
    });
}

void LevelController::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace sky

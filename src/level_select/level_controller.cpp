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
    LevelMap::Awake();
    RewarderAds::SetRewardAction(reward_code::CampaignLevel, [this] { Btn_WatchVideoToUnlock(); });
}

// With no map in the scene a watched video unlocks nothing.
void LevelController::OnDestroy() {
    if (instance == this) instance = nullptr;
    RewarderAds::SetRewardAction(reward_code::CampaignLevel, nullptr);
}

}  // namespace sky

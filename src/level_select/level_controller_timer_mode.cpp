// The timer-mode map's statics, rules and description: no badge until the panel opens, 3 s start.
#include "level_select/level_controller_timer_mode.h"

#include "ads/rewarder_ads.h"
#include "progress/keys.h"

namespace sky {

LevelControllerTimerMode* LevelControllerTimerMode::instance = nullptr;
int LevelControllerTimerMode::index = 0;

const ClassInfo& LevelControllerTimerMode::StaticInfo() {
    static const ClassInfo info = DescribeMap<LevelControllerTimerMode>(
        "LevelControllerTimerMode", "TimerLevelButtons", "LockedTimerLevel", &instance, &index);
    return info;
}

LevelControllerTimerMode::LevelControllerTimerMode()
    : LevelMap({keys::TimerUnlockedLevels, reward_code::TimerLevel, 3.0f, false, true}) {}

void LevelControllerTimerMode::Awake() {
    if (!instance) instance = this;
    LevelMap::Awake();
    RewarderAds::SetRewardAction(reward_code::TimerLevel, [this] { Btn_WatchVideoToUnlock(); });
}

// With no map in the scene a watched video unlocks nothing.
void LevelControllerTimerMode::OnDestroy() {
    if (instance == this) instance = nullptr;
    RewarderAds::SetRewardAction(reward_code::TimerLevel, nullptr);
}

}  // namespace sky

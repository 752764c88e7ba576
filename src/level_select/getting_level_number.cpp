// The chosen level goes to both current-level keys; the gameplay scene picks by the stored mode.
#include "level_select/getting_level_number.h"

#include "frontend/menu_context.h"
#include "platform/prefs/prefs.h"
#include "progress/keys.h"
#include "services/game_analytics.h"

namespace sky {

const ClassInfo& GettingLevelNumber::StaticInfo() {
    static const ClassInfo info =
        Describe<GettingLevelNumber>("GettingLevelNumber")
            .Field("context", &GettingLevelNumber::context)
            .Op("Btn_OnClickToGetCurrentLevel", &GettingLevelNumber::Btn_OnClickToGetCurrentLevel);
    return info;
}

void GettingLevelNumber::Awake() {
    RequireWired(*this, "context", context);
}

void GettingLevelNumber::Btn_OnClickToGetCurrentLevel(int index) {
    context->gameAnalytics->Report("SelctedLevelV", "Level", index);
    PlayerPrefs::SetInt(keys::CampaignCurrentLevel, index);
    PlayerPrefs::SetInt(keys::TimerCurrentLevel, index);
}

}  // namespace sky

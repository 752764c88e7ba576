// Which scenes the build holds, and the description tables of the game's components.
#include "frontend/screen_resolution.h"
#include "frontend/set_canvas_size.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"
#include "services/game_analytics.h"
#include "services/version_code.h"

namespace sky {

void RegisterScenes(Engine& engine) {
    engine.RegisterScene(0, [] { CreatePersistentObjects(); });
}

void RegisterGameClasses() {
    for (const ClassInfo* info :
         {&VersionCode::StaticInfo(), &GameAnalytics::StaticInfo(), &ScreenResolution::StaticInfo(),
          &SetCanvasSize::StaticInfo(), &RectTransform::StaticInfo(), &Canvas::StaticInfo(),
          &CanvasScaler::StaticInfo(), &Image::StaticInfo(), &Text::StaticInfo(),
          &Button::StaticInfo()})
        ClassRegistry::Register(*info);
}

}  // namespace sky

// Which scenes the build holds, and the description tables of the game's components.
#include "ads/persistent_ads.h"
#include "frontend/frontend.h"
#include "frontend/motion_effects.h"
#include "frontend/screen_resolution.h"
#include "frontend/set_canvas_size.h"
#include "frontend/sound_manager.h"
#include "garage/garage.h"
#include "level/level.h"
#include "level_select/level_select.h"
#include "platform/core/core.h"
#include "platform/ui/color_picker.h"
#include "platform/ui/ui.h"
#include "scenes/gameplay_scene.h"
#include "scenes/garage_setup.h"
#include "scenes/loading_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/scenes.h"
#include "scenes/screen_notice.h"
#include "scenes/splash_scene.h"
#include "services/game_analytics.h"
#include "services/in_game_reviews_manager.h"
#include "services/share_network.h"
#include "services/utm_cross_promotion_manager.h"
#include "services/utm_manager.h"
#include "services/version_code.h"
#include "track/track.h"

namespace sky {

// Binds the numbers 0 to 3 to the functions that set up the scenes, and fills the class registry
// with the description tables of the game's components. Both functions only register: scene
// builders are handed over uncalled, and no component is created. The two parts share no state
// here; one writes to the engine it is given, the other to ClassRegistry. A new scene needs its
// own number here, and a new component that must be found by name needs its table in the list
// below.
void RegisterScenes(Engine& engine) {
    // The number is passed explicitly, so it, not the order of these four lines, ties a scene to
    // its builder. Scene 0 has an extra duty: its builder also creates the run-long objects, so
    // moving it to another number would move that set-up too.
    engine.RegisterScene(0, BuildSplashScene);
    engine.RegisterScene(1, BuildMenuScene);
    engine.RegisterScene(2, BuildLoadingScene);
    engine.RegisterScene(3, BuildGameplayScene);
}

// Goes through one fixed list, then lets the ads module add its own classes. The tables come from
// static functions, so describing a class takes no instance of it.
void RegisterGameClasses() {
    // The list holds pointers because an initializer list cannot hold references. Taking these
    // addresses is sound as long as StaticInfo returns an object that outlives the loop, as
    // ScreenNotice's does: its table is a function-local static, built on the first call and the
    // same object on every later one. A StaticInfo that returned by value would not compile here.
    for (const ClassInfo* info : {&VersionCode::StaticInfo(),
                                  &GameAnalytics::StaticInfo(),
                                  &ScreenResolution::StaticInfo(),
                                  &SetCanvasSize::StaticInfo(),
                                  &RectTransform::StaticInfo(),
                                  &Canvas::StaticInfo(),
                                  &CanvasScaler::StaticInfo(),
                                  &Image::StaticInfo(),
                                  &Text::StaticInfo(),
                                  &Button::StaticInfo(),
                                  &LevelManager::StaticInfo(),
                                  &StartCutScene::StaticInfo(),
                                  &CarManager::StaticInfo(),
                                  &CheckPoint::StaticInfo(),
                                  &CheckPointManager::StaticInfo(),
                                  &Endpoint::StaticInfo(),
                                  &FailureTrigger::StaticInfo(),
                                  &SoundManager::StaticInfo(),
                                  &IntroTimeline::StaticInfo(),
                                  &TrackSlot::StaticInfo(),
                                  &TouchDriveControls::StaticInfo(),
                                  &DriveHint::StaticInfo(),
                                  &SplashScreen::StaticInfo(),
                                  &LoadingManager::StaticInfo(),
                                  &MainManager::StaticInfo(),
                                  &MenuContext::StaticInfo(),
                                  &PanelSwitch::StaticInfo(),
                                  &LevelController::StaticInfo(),
                                  &LevelControllerTimerMode::StaticInfo(),
                                  &GettingLevelNumber::StaticInfo(),
                                  &GarageManager::StaticInfo(),
                                  &CarPaintManager::StaticInfo(),
                                  &FollowPlayer::StaticInfo(),
                                  &CameraFollowScript::StaticInfo(),
                                  &ColorPicker::StaticInfo(),
                                  &AnimationManager::StaticInfo(),
                                  &FadeInUI::StaticInfo(),
                                  &SlideLeftUI::StaticInfo(),
                                  &SlideUpUI::StaticInfo(),
                                  &FillBarAnimation::StaticInfo(),
                                  &NumberCountAnimation::StaticInfo(),
                                  &LevelClearPanel::StaticInfo(),
                                  &UI_SlideIn::StaticInfo(),
                                  &AutoMove::StaticInfo(),
                                  &AutoRotate::StaticInfo(),
                                  &BoundRotation::StaticInfo(),
                                  &LeftRightMove::StaticInfo(),
                                  &RotateToNormal::StaticInfo(),
                                  &SetSceneObject::StaticInfo(),
                                  &SkyBoxRotator::StaticInfo(),
                                  &LookAtCamera::StaticInfo(),
                                  &BumpAnimation::StaticInfo(),
                                  &FakeShadow::StaticInfo(),
                                  &ScreenNotice::StaticInfo()})
        ClassRegistry::Register(*info);
    // The ad components are not named in the list above; a new one is added on the ads side.
    ads::RegisterAdClasses();
}

}  // namespace sky

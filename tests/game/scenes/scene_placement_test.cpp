// Every scene's set-up, visited as a player reaches it: each game component appears in one of
// them, and every reference a set-up hands to its components is filled.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "platform/core/core.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "progress/keys.h"
#include "scenes/scenes.h"
#include "scenes/track_file.h"

namespace sky {
namespace {

// The game's components, by folder.
const char* const kGameClasses[] = {
    // ads
    "AdaptiveBannerBG", "AdmobRewardedAds", "LargeBannerCanvas", "RewarderAds", "ScreenLargeBanner",
    "SmallBannerCanvas", "TarnwickAd",
    // frontend
    "AnimationManager", "FadeInUI", "FillBarAnimation", "LevelClearPanel", "LoadingManager",
    "MainManager", "MenuContext", "NumberCountAnimation", "PanelSwitch", "ScreenResolution",
    "SetCanvasSize", "SlideLeftUI", "SlideUpUI", "SoundManager", "SplashScreen", "UI_SlideIn",
    // garage
    "CameraFollowScript", "CarPaintManager", "FollowPlayer", "GarageManager",
    // level
    "CarManager", "CheckPoint", "CheckPointManager", "Endpoint", "FailureTrigger",
    "GameplayContext", "IntroTimeline", "LevelManager", "StartCutScene", "TouchDriveControls",
    "TrackSlot",
    // level_select
    "GettingLevelNumber", "LevelController", "LevelControllerTimerMode",
    // services
    "GameAnalytics", "InGameReviewsManager", "ShareNetwork", "UTMCrossPromotionManager",
    "UTMManager", "VersionCode",
    // track
    "AutoMove", "AutoRotate", "BoundRotation", "BumpAnimation", "FakeShadow", "LeftRightMove",
    "LookAtCamera", "RotateToNormal", "SetSceneObject", "SkyBoxRotator"};

// Described, and placed in no scene, each for the reason given.
const std::map<std::string, std::string> kUnplaced = {
    {"BoundRotation", "the car aid no track asks for: every track file sets boundRotationZ false"},
    {"ScreenLargeBanner",
     "the gameplay controller's start makes the same choice, on the same width and with the same "
     "log line; no Part names another scene for it"},
    {"SetCanvasSize",
     "the canvases scale from the 1920 x 1080 layout so that it fits small screens too; the "
     "banner canvases fit the pixel size themselves"},
    {"BumpAnimation", "no behaviour: its operations do nothing, and no track asks for it"},
    {"FakeShadow", "no behaviour: its start step does nothing, and no track asks for it"},
};

class ScenePlacementTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-placement-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        runtime_ = std::make_unique<Runtime>(RuntimeConfig{dir_, true});
        RegisterGameClasses();
        RegisterScenes(runtime_->engine());
    }
    void TearDown() override {
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }

    // Loads a scene, runs its first frames and notes the classes of every component in it.
    void Visit(int scene, const std::string& label) {
        Engine& engine = runtime_->engine();
        engine.LoadScene(scene);
        engine.RunFrames(3);
        for (Component* c : engine.components()) {
            found_.insert(c->Info().name);
            // A context handed by the set-up is there whenever its holder is.
            if (const FieldInfo* field = c->Info().Field("context")) {
                const Value v = field->get(c);
                EXPECT_TRUE(v.is<Component*>() && v.as<Component*>())
                    << c->Info().name << ".context unset on \"" << c->gameObject().name << "\" in "
                    << label;
            }
        }
    }

    std::set<std::string> found_;

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

TEST_F(ScenePlacementTest, EveryGameComponentIsPlacedAndItsContextFilled) {
    Visit(0, "splash");
    Visit(1, "menu");
    Visit(2, "loading");
    // Each track carries its own props: every level is visited once.
    for (int level = 1; level <= trackfile::kTrackCount; ++level) {
        PlayerPrefs::SetInt(keys::CampaignCurrentLevel, level);
        Visit(3, "level " + std::to_string(level));
    }
    for (const char* cls : kGameClasses) {
        const bool placed = found_.contains(cls);
        if (kUnplaced.contains(cls)) {
            EXPECT_FALSE(placed) << cls << " is placed now: take it off the unplaced list";
        } else {
            EXPECT_TRUE(placed) << cls << " appears in no scene";
        }
    }
}

}  // namespace
}  // namespace sky

// The menu side's set-ups: a reference left out stops the run once, right after set-up, naming
// the component, the field and the object, instead of a button that silently does nothing.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "ads/ads.h"
#include "frontend/frontend.h"
#include "garage/garage.h"
#include "level_select/level_select.h"
#include "platform/core/core.h"
#include "platform/runtime/runtime.h"
#include "scenes/scenes.h"
#include "services/game_analytics.h"
#include "services/share_network.h"
#include "services/utm_manager.h"
#include "services/version_code.h"

namespace sky {
namespace {

// Checks that a set-up with a missing reference ends the process with a message naming the
// component, the field and the object. The fixture starts a complete runtime over a temporary
// directory, with the game's classes and scenes registered, and the tests run the faulty set-up
// inside a death test, in a child process. One group loads whole scenes without the run-long
// objects. The other creates those objects first and then builds a single component with one
// reference left out.
class MenuWiringTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // In this style the child process runs the test again from its beginning instead of
        // continuing from a fork, so it goes through SetUp itself and has a runtime and directory
        // of its own.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        std::string pattern =
            (std::filesystem::temp_directory_path() / "skyway-wiring-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        runtime_ = std::make_unique<Runtime>(RuntimeConfig{dir_, true});
        RegisterGameClasses();
        RegisterScenes(runtime_->engine());
    }
    void TearDown() override {
        // The runtime works in the directory, so it is destroyed before the files are removed.
        runtime_.reset();
        std::filesystem::remove_all(dir_);
    }
    Engine& engine() { return runtime_->engine(); }
    // Loading and the first frame form one step, so a stop in either of them falls inside the
    // death check.
    void Load(int scene) {
        engine().LoadScene(scene);
        engine().Frame();
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<Runtime> runtime_;
};

// A scene loaded in a run whose first scene never made the run-long objects.
struct SceneCase {
    int scene;
    // EXPECT_DEATH searches the child's error output for this text as a regular expression. The
    // dot therefore matches any character, and brackets or other special characters would need
    // escaping.
    const char* message;
};

// The test library finds this function by the argument's type and uses it to name the parameter in
// its output; without it the struct would be printed as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << "scene " << c.scene;
}

// The two groups need separate classes because each test class is tied to one parameter type.
class SceneWithoutRunLongObjects : public MenuWiringTest,
                                   public ::testing::WithParamInterface<SceneCase> {};

TEST_P(SceneWithoutRunLongObjects, StopsNamingTheFirstMissingReference) {
    // Scene 0 is never loaded first, so the run-long ad objects do not exist when this scene looks
    // for them.
    EXPECT_DEATH(Load(GetParam().scene), GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, SceneWithoutRunLongObjects,
    ::testing::Values(
        SceneCase{1, "Scene set-up left MenuContext.tarnwickAd unset on object \"MainManager\""},
        SceneCase{
            2, "Scene set-up left LoadingManager.tarnwickAd unset on object \"LoadingManager\""}));

// One component built as a set-up would, less one reference; the run-long objects are there.
struct ComponentCase {
    // Becomes the end of the test name, so it must be unique and free of spaces and punctuation.
    const char* name;
    // Receives the context already attached to the "Menu" object. Most cases ignore it and build
    // the component on an object of its own, whose name then appears in the message.
    std::function<void(MenuContext&)> build;
    const char* message;
};

// Prints the name alone, since a stored function has no readable form.
void PrintTo(const ComponentCase& c, std::ostream* os) {
    *os << c.name;
}

class ComponentLeftUnwired : public MenuWiringTest,
                             public ::testing::WithParamInterface<ComponentCase> {};

TEST_P(ComponentLeftUnwired, StopsNamingItsField) {
    // The run-long objects are made outside the death check, so a stop here fails the test instead
    // of passing for the expected one.
    engine().Build([] { CreatePersistentObjects(); });
    engine().Frame();
    // Only the faulty build belongs inside, and it must end the process: if the statement simply
    // returns, the test fails.
    EXPECT_DEATH(engine().Build([&] {
        GameObject& holder = GameObject::Create("Menu");
        auto& context = holder.AddComponent<MenuContext>();
        GetParam().build(context);
    }),
                 GetParam().message);
}

INSTANTIATE_TEST_SUITE_P(
    Components, ComponentLeftUnwired,
    ::testing::Values(
        ComponentCase{"MenuWithoutItsSound",
                      [](MenuContext& c) {
                          // Every reference this case sets is real; the sound manager is the one
                          // left out, so it is the field that gets reported.
                          c.mainManager = &c.gameObject().AddComponent<MainManager>();
                          c.shareNetwork =
                              &GameObject::Create("ShareNetwork").AddComponent<ShareNetwork>();
                          // These instances exist only because CreatePersistentObjects ran earlier
                          // in the test.
                          c.tarnwickAd = TarnwickAd::Instance;
                          c.rewarderAds = RewarderAds::instance;
                          c.admobRewardedAds = AdmobRewardedAds::instance;
                          c.gameAnalytics = GameAnalytics::instance;
                          // The check comes last, after the assignments; any earlier, it could
                          // stop on a field that was about to be filled.
                          c.RequireComplete();
                      },
                      "Scene set-up left MenuContext.soundManager unset on object \"Menu\""},
        ComponentCase{
            "MenuWithoutItsContext",
            [](MenuContext&) { GameObject::Create("MainManager").AddComponent<MainManager>(); },
            "Scene set-up left MainManager.context unset on object \"MainManager\""},
        ComponentCase{
            "GarageWithoutTheContext",
            [](MenuContext&) { GameObject::Create("GarageManager").AddComponent<GarageManager>(); },
            "Scene set-up left GarageManager.context unset on object \"GarageManager\""},
        ComponentCase{"PaintShopWithoutTheGarage",
                      [](MenuContext& c) {
                          auto& paint =
                              GameObject::Create("CarPaintManager").AddComponent<CarPaintManager>();
                          // With the context given, the check gets past that field and reports the
                          // missing garage instead.
                          paint.context = &c;
                      },
                      "Scene set-up left CarPaintManager.garageManager unset on object "
                      "\"CarPaintManager\""},
        ComponentCase{
            "OrbitWithoutTheRig",
            [](MenuContext&) {
                // Nothing is wired here, so the message also fixes which missing field is
                // reported: followPlayer.
                GameObject::Create("GarageCameraInput").AddComponent<CameraFollowScript>();
            },
            "Scene set-up left CameraFollowScript.followPlayer unset on object "
            "\"GarageCameraInput\""},
        ComponentCase{"MapWithoutTheContext",
                      [](MenuContext&) {
                          GameObject::Create("LevelController").AddComponent<LevelController>();
                      },
                      "Scene set-up left LevelController.context unset on object "
                      "\"LevelController\""},
        ComponentCase{
            "LevelChoiceWithoutTheContext",
            [](MenuContext&) {
                GameObject::Create("GettingLevelNumber").AddComponent<GettingLevelNumber>();
            },
            "Scene set-up left GettingLevelNumber.context unset on object "
            "\"GettingLevelNumber\""},
        ComponentCase{
            "BannerChoiceWithoutTheCanvas",
            [](MenuContext&) {
                // The ad manager is filled in so that the canvas is the reference found missing.
                GameObject::Create("Banners").AddComponent<ScreenLargeBanner>().tarnwickAd =
                    TarnwickAd::Instance;
            },
            "Scene set-up left ScreenLargeBanner.smallBannerCanvas unset on object "
            "\"Banners\""},
        ComponentCase{
            "CrossPromotionWithoutTheAdManager",
            [](MenuContext&) { GameObject::Create("UTMManager").AddComponent<UTMManager>(); },
            "Scene set-up left UTMManager.tarnwickAd unset on object \"UTMManager\""},
        ComponentCase{
            "BackControlWithoutItsPanel",
            [](MenuContext&) { GameObject::Create("ModesBack").AddComponent<PanelSwitch>(); },
            "Scene set-up left PanelSwitch.panel unset on object \"ModesBack\""},
        ComponentCase{
            "AnalyticsWithoutTheVersion",
            [](MenuContext&) { GameObject::Create("Analytics").AddComponent<GameAnalytics>(); },
            "Scene set-up left GameAnalytics.versionCode unset on object "
            "\"Analytics\""}),
    [](const ::testing::TestParamInfo<ComponentCase>& info) { return info.param.name; });

}  // namespace
}  // namespace sky

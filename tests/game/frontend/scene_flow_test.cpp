// Splash and loading scenes: frame pacing, the scale-up, the loading routine's switches, focus.
#include "menu_fixture.h"
#include "services/game_analytics.h"

namespace sky::testing {
namespace {

using SceneFlowTest = MenuFixture;

TEST_F(SceneFlowTest, SplashSetsThePaceScalesUpAndOpensTheMenu) {
    // The override goes in before the scene loads. With one second of load time the splash must
    // still be up after 0.5 seconds and the menu open after 1.1.
    engine().SetFieldOverride("SplashScreen", "loadTime", Value(1.0f));
    LoadScene(0);
    EXPECT_EQ(Time::targetFrameRate(), 30);
    EXPECT_EQ(Time::vSyncCount(), 0);
    Transform& art = SplashScreen::instance->transform();
    EXPECT_LT(art.localScale().x, 0.2f);
    RunFor(0.5);
    EXPECT_GT(art.localScale().x, 0.2f);
    EXPECT_EQ(engine().activeSceneIndex(), 0);
    RunFor(0.6);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    EXPECT_TRUE(Sent("GameStartV"));
    // The persistent objects came with the splash and outlive it.
    EXPECT_NE(GameAnalytics::instance, nullptr);
    EXPECT_NE(TarnwickAd::Instance, nullptr);
}

TEST_F(SceneFlowTest, ANoughtLoadTimeOpensTheMenuOnTheFirstTweenStep) {
    engine().SetFieldOverride("SplashScreen", "loadTime", Value(0.0f));
    LoadScene(0);
    // The second frame in all, as LoadScene has already run one.
    Frames(1);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
}

TEST_F(SceneFlowTest, LoadingSceneRoutineFollowsItsSwitches) {
    struct Case {
        bool interstitial;
        float panelUntil;  // real seconds the ad panel is up
    };
    // The level opens about five seconds after the panel's time is over: with the ad, scene 2 is
    // still active at 1.5 + 0.1 + 4.8 = 6.4 seconds and scene 3 at 6.7; without it, the same
    // checks fall at 4.9 and 5.2.
    for (const Case c : {Case{true, 1.5f}, Case{false, 0}}) {
        SCOPED_TRACE(c.interstitial);
        // Gives each case a fresh runtime. This must precede the override, which is set on the
        // engine being replaced.
        TearDown();
        SetUp();
        engine().SetFieldOverride("LoadingManager", "ShowLevelLoadingIntersitialAd",
                                  Value(c.interstitial));
        OpenMenu();
        LoadScene(2);
        LoadingManager& loading = *LoadingManager::instance;
        // Expected in both cases, so it does not follow the interstitial switch; the panel does.
        EXPECT_TRUE(loading.LoadingAd);
        EXPECT_TRUE(Sent("LevelLoading_V"));
        EXPECT_TRUE(Logged("<color=#ffa800><b>LevelLoading_v</b></color>" + VersionSuffix()));
        EXPECT_EQ(loading.LoadingAd_Panel->activeSelf(), c.interstitial);
        if (c.interstitial) {
            EXPECT_EQ(loading.LoadingAd_PanelText->text, "Loading Ad...");
        }
        RunFor(c.panelUntil + 0.1);
        EXPECT_FALSE(loading.LoadingAd_Panel->activeSelf());
        RunFor(4.8);
        EXPECT_EQ(engine().activeSceneIndex(), 2);
        RunFor(0.3);
        EXPECT_EQ(engine().activeSceneIndex(), 3);
    }
}

TEST_F(SceneFlowTest, EveryFrontEndControllerCoversTheScreenWithoutFocus) {
    struct Case {
        int scene;
        GameObject* (*cover)();
    };
    // The covers are functions because the controller instances belong to scenes that are loaded
    // later in the loop.
    for (const Case c : {Case{0, [] { return SplashScreen::instance->blackImage; }},
                         Case{1, [] { return MainManager::instance->blackImage; }},
                         Case{2, [] { return LoadingManager::instance->blackImage; }}}) {
        SCOPED_TRACE(c.scene);
        TearDown();
        SetUp();
        // A long load time keeps the splash from moving on to the menu during the check.
        engine().SetFieldOverride("SplashScreen", "loadTime", Value(60.0f));
        // The splash brings the persistent objects itself; the other scenes get them from
        // OpenMenu.
        if (c.scene == 0)
            LoadScene(0);
        else {
            OpenMenu();
            LoadScene(c.scene);
        }
        engine().SetFocus(false);
        // No frame runs after the focus change, so the cover must switch within SetFocus.
        EXPECT_TRUE(c.cover()->activeSelf());
        engine().SetFocus(true);
        EXPECT_FALSE(c.cover()->activeSelf());
    }
}

}  // namespace
}  // namespace sky::testing

// The gameplay context: a set-up that leaves out one participant stops once, naming it, and the
// level's components reach each other through the context they were handed, not the statics.
#include "level/check_point.h"
#include "level/endpoint.h"
#include "level/intro_timeline.h"
#include "level_fixture.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"

namespace sky {
namespace {

class GameplayContextTest : public testing::LevelFixture {};

TEST_F(GameplayContextTest, EachMissingParticipantStopsTheSetUpNamingItsField) {
    GameplayContext* context = nullptr;
    engine->Build([&] { context = &MakeContext(); });
    GameplayContext& c = *context;
    c.RequireComplete();  // complete: passes
    struct Case {
        const char* field;
        void (*omit)(GameplayContext&);
    };
    const Case cases[] = {
        {"levelManager", [](GameplayContext& g) { g.levelManager = nullptr; }},
        {"carManager", [](GameplayContext& g) { g.carManager = nullptr; }},
        {"checkPointManager", [](GameplayContext& g) { g.checkPointManager = nullptr; }},
        {"soundManager", [](GameplayContext& g) { g.soundManager = nullptr; }},
        {"startCutScene", [](GameplayContext& g) { g.startCutScene = nullptr; }},
        {"rewarderAds", [](GameplayContext& g) { g.rewarderAds = nullptr; }},
        {"tarnwickAd", [](GameplayContext& g) { g.tarnwickAd = nullptr; }},
        {"gameAnalytics", [](GameplayContext& g) { g.gameAnalytics = nullptr; }},
        {"smallBannerCanvas", [](GameplayContext& g) { g.smallBannerCanvas = nullptr; }},
        {"hud", [](GameplayContext& g) { g.hud = nullptr; }},
    };
    // Each omission happens in the death test's own process; the context here stays complete.
    for (const Case& omitted : cases)
        EXPECT_DEATH(
            {
                omitted.omit(c);
                c.RequireComplete();
            },
            std::string("Scene set-up left GameplayContext.") + omitted.field +
                " unset on object \"GameplayContext\"")
            << omitted.field;
}

// The controller's and the car manager's set-up checks: complete but with no car yet they pass;
// without one reference they stop once, naming it by its described name.
TEST_F(GameplayContextTest, ASetUpWithoutOneReferenceStopsNamingIt) {
    GameplayContext* context = nullptr;
    engine->Build([&] {
        context = &MakeContext();
        CarManager& cars = *context->carManager;
        cars.vehicleCamera = &GameObject::Create("Chase").AddComponent<ChaseCamera>();
        cars.speedText = &GameObject::Create("Speed").AddComponent<Text>();
        cars.speedDial = &GameObject::Create("Dial").AddComponent<Image>();
        cars.finishProgress = &GameObject::Create("Progress").AddComponent<Image>();
    });
    GameplayContext& c = *context;
    c.levelManager->RequireSetUp();
    c.carManager->RequireSetUp();
    struct Case {
        const char* message;
        void (*omitAndCheck)(GameplayContext&);
    };
    const Case cases[] = {
        {"LevelManager.PausePanel",
         [](GameplayContext& g) {
             g.levelManager->PausePanel = nullptr;
             g.levelManager->RequireSetUp();
         }},
        {"LevelManager.MainCameraCompopnent",
         [](GameplayContext& g) {
             g.levelManager->MainCameraComponent = nullptr;
             g.levelManager->RequireSetUp();
         }},
        {"LevelManager.AirTime2",
         [](GameplayContext& g) {
             g.levelManager->AirTime2 = nullptr;
             g.levelManager->RequireSetUp();
         }},
        {"LevelManager.context",
         [](GameplayContext& g) {
             g.levelManager->context = nullptr;
             g.levelManager->RequireSetUp();
         }},
        {"CarManager.speedDial",
         [](GameplayContext& g) {
             g.carManager->speedDial = nullptr;
             g.carManager->RequireSetUp();
         }},
    };
    for (const Case& omitted : cases)
        EXPECT_DEATH(omitted.omitAndCheck(c), std::string("Scene set-up left ") + omitted.message +
                                                  " unset on object \"Participants\"")
            << omitted.message;
}

// Two scenes' worth of participants: the statics point at the newer ones, and the components
// handed the older context still act on theirs.
TEST_F(GameplayContextTest, ComponentsActOnTheParticipantsTheyWereHandedNotTheStatics) {
    GameplayContext* handed = nullptr;
    CheckPoint* checkpoint = nullptr;
    Endpoint* finish = nullptr;
    IntroTimeline* intro = nullptr;
    Collider* car = nullptr;
    engine->Build([&] {
        handed = &MakeContext();
        GameObject& managers = GameObject::Create("HandedManagers");
        handed->levelManager = &managers.AddComponent<LevelManager>();
        handed->levelManager->context = handed;
        handed->hud = handed->levelManager;
        handed->checkPointManager = &managers.AddComponent<CheckPointManager>();
        handed->checkPointManager->context = handed;
        WireLevelManager(*handed->levelManager);

        GameObject& other = GameObject::Create("OtherManagers");
        other.AddComponent<LevelManager>().SetEnabled(false);
        other.AddComponent<CheckPointManager>();

        GameObject& cp = GameObject::Create("Checkpoint");
        GameObject::Create("RevivePoint", &cp);
        checkpoint = &cp.AddComponent<CheckPoint>();
        checkpoint->context = handed;
        finish = &GameObject::Create("Finish").AddComponent<Endpoint>();
        finish->context = handed;
        GameObject& introObject = GameObject::Create("Intro");
        intro = &introObject.AddComponent<IntroTimeline>();
        intro->context = handed;
        intro->flightSeconds = 0.1f;
        intro->countStepSeconds = 0.1f;
        GameObject& player = GameObject::Create("Car");
        player.tag = "Player";
        car = &player.AddComponent<BoxCollider>();
    });
    // Their own starts are not under test.
    handed->levelManager->SetEnabled(false);
    engine->Frame();
    ASSERT_NE(LevelManager::instance, handed->levelManager);
    ASSERT_NE(CheckPointManager::instance, handed->checkPointManager);

    checkpoint->OnTriggerEnter(*car);
    EXPECT_EQ(handed->checkPointManager->RevivePosition, checkpoint->gameObject().child(0));
    EXPECT_EQ(CheckPointManager::instance->RevivePosition, nullptr);
    EXPECT_TRUE(handed->levelManager->ReviveButton->activeSelf());

    finish->OnTriggerEnter(*car);
    EXPECT_TRUE(handed->levelManager->isClear);
    EXPECT_FALSE(LevelManager::instance->isClear);

    // The intro's moments land on the handed StartCutScene: its chase-camera moment shows the
    // handed controller's gameplay panel.
    GameObject* panel = nullptr;
    engine->Build([&] { panel = &GameObject::Create("GameplayPanel"); });
    panel->SetActive(false);
    handed->levelManager->GameplayPanel = panel;
    RunFor(0.3);
    EXPECT_TRUE(panel->activeSelf());
}

// The doubling video pays the controller that asked for it; once its scene has gone, a late
// reward pays nothing and reaches no freed controller.
TEST_F(GameplayContextTest, ARewardPaysTheLiveControllerAndNothingOnceItHasGone) {
    GameplayContext* context = nullptr;
    LevelManager* level = nullptr;
    engine->Build([&] {
        context = &MakeContext();
        level = &GameObject::Create("LevelManager").AddComponent<LevelManager>();
        level->context = context;
        WireLevelManager(*level);
    });
    level->SetEnabled(false);
    level->amount = 500;
    RewarderAds& dispatcher = *context->rewarderAds;
    dispatcher.option = reward_code::DoubleCoins;
    dispatcher.AdFinished();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins), 1000);
    EXPECT_FALSE(level->Get2XCoinsButton->activeSelf());

    GameObject::Destroy(&level->gameObject());
    engine->Frame();
    dispatcher.AdFinished();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins), 1000);
}

}  // namespace
}  // namespace sky

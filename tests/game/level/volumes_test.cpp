// Checkpoints, the finish and failure volumes, and the revive at the last checkpoint.
#include "level/check_point.h"
#include "level/check_point_manager.h"
#include "level/endpoint.h"
#include "level/failure_trigger.h"
#include "level/level_manager.h"
#include "level_fixture.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"

namespace sky {
namespace {

// Drives the checkpoint, fall and finish volumes by calling their trigger handlers directly with a
// collider, so no result depends on physics carrying a body into a volume. SetUp builds two
// checkpoints, one fall and one finish around a shared context, disables the level manager before
// the first frame, then hands it the car's body. A checkpoint entry stores that checkpoint's
// revive point in the checkpoint manager, and a later fall reads it to put the car back. Without a
// stored point the fall counts as a death instead, while the finish records the clear and pays
// coins.
class VolumesTest : public testing::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        engine->Build([&] {
            GameplayContext& context = MakeContext();
            level = &GameObject::Create("LevelManager").AddComponent<LevelManager>();
            level->context = &context;
            context.levelManager = level;
            // The level manager also serves as the HUD, so two fields of the context name the same
            // object.
            context.hud = level;
            // Set by hand because the level manager is disabled below and its own start does not
            // run.
            level->canFail = true;
            GameObject& revive = GameObject::Create("ReviveButton");
            // The button starts hidden and 420 units left of its resting place at (0, 0), which
            // gives the slide test a distance to cover.
            revive.AddComponent<RectTransform>().anchoredPosition = {-420, 0};
            revive.SetActive(false);
            level->ReviveButton = &revive;
            level->ReviveButtonRectTransform = revive.GetComponent<RectTransform>();
            WireLevelManager(*level);
            manager = &GameObject::Create("CheckPointManager").AddComponent<CheckPointManager>();
            manager->context = &context;
            context.checkPointManager = manager;
            for (int i = 0; i < 2; ++i) {
                GameObject& cp = GameObject::Create("Checkpoint" + std::to_string(i + 1));
                // Created with the checkpoint as its parent, it becomes child(0), the object the
                // tests compare with RevivePosition.
                GameObject& point = GameObject::Create("RevivePoint", &cp);
                // The first point lies at z = 50 and the second at z = 100, so the position after
                // a revive tells which checkpoint was used.
                point.transform().SetPosition({0, 5, 50.0f * static_cast<float>(i + 1)});
                // A quarter turn differs from a body's unrotated state, so a revive that forgot
                // the rotation would show.
                point.transform().SetEulerAngles({0, 90, 0});
                checkpoints[i] = &cp.AddComponent<CheckPoint>();
                checkpoints[i]->context = &context;
            }
            finish = &GameObject::Create("Finish").AddComponent<Endpoint>();
            finish->context = &context;
            fall = &GameObject::Create("Fall").AddComponent<FailureTrigger>();
            fall->context = &context;
            GameObject& car = GameObject::Create("Car");
            // The tag is what tells the car from the rock, which has a collider too but is left
            // untagged.
            car.tag = "Player";
            carCollider = &car.AddComponent<BoxCollider>();
            body = &car.AddComponent<Rigidbody>();
            GameObject& rock = GameObject::Create("Rock");
            rockCollider = &rock.AddComponent<BoxCollider>();
        });
        // The level manager's own start is not under test here.
        level->SetEnabled(false);
        // This frame has to follow the disabling above; in the other order the level manager's
        // start could run here.
        engine->Frame();
        level->mainCarRigidBody = body;
    }

    LevelManager* level = nullptr;
    CheckPointManager* manager = nullptr;
    CheckPoint* checkpoints[2] = {};
    Endpoint* finish = nullptr;
    FailureTrigger* fall = nullptr;
    Collider* carCollider = nullptr;
    Collider* rockCollider = nullptr;
    Rigidbody* body = nullptr;
};

TEST_F(VolumesTest, EveryComponentKnowsItsInstance) {
    EXPECT_EQ(CheckPointManager::instance, manager);
    // Both checkpoints share one static pointer, and the second one, built last, is the one it
    // holds.
    EXPECT_EQ(CheckPoint::instance, checkpoints[1]);
    EXPECT_EQ(Endpoint::instance, finish);
    EXPECT_EQ(FailureTrigger::instance, fall);
}

TEST_F(VolumesTest, OnlyThePlayerCountsButEveryEntryIsLogged) {
    checkpoints[0]->OnTriggerEnter(*rockCollider);
    fall->OnTriggerEnter(*rockCollider);
    finish->OnTriggerEnter(*rockCollider);
    EXPECT_EQ(manager->RevivePosition, nullptr);
    EXPECT_FALSE(level->isClear);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DeathCounter), 0);
    // The whole log is compared, in call order: the fall writes a fixed line, the finish adds the
    // name of what entered, and the checkpoint writes nothing.
    EXPECT_EQ(DevLog::Lines(), (std::vector<std::string>{"Failure Triggered", "Triggered: Rock"}));
}

TEST_F(VolumesTest, TheLastCheckpointPassedIsTheRevivePoint) {
    checkpoints[0]->OnTriggerEnter(*carCollider);
    EXPECT_EQ(manager->RevivePosition, checkpoints[0]->gameObject().child(0));
    EXPECT_TRUE(level->ReviveButton->activeSelf());
    checkpoints[1]->OnTriggerEnter(*carCollider);
    EXPECT_EQ(manager->RevivePosition, checkpoints[1]->gameObject().child(0));
    // Passing back through the first moves it back.
    checkpoints[0]->OnTriggerEnter(*carCollider);
    EXPECT_EQ(manager->RevivePosition, checkpoints[0]->gameObject().child(0));
}

TEST_F(VolumesTest, TheReviveButtonSlidesInWithAnOvershoot) {
    checkpoints[0]->OnTriggerEnter(*carCollider);
    // A quarter of a second in, the button has travelled from -420 to beyond its target, so x is
    // positive before it settles back.
    RunFor(0.25);
    EXPECT_GT(level->ReviveButtonRectTransform->anchoredPosition.x, 0);  // past (0, 0)
    // After 0.55 seconds in all the slide is over. The comparison that follows is exact, so the
    // animation must end on the target itself and not merely near it.
    RunFor(0.3);
    EXPECT_EQ(level->ReviveButtonRectTransform->anchoredPosition, (Vec2{0, 0}));
    // Already shown: a second checkpoint does not slide it again.
    level->ReviveButtonRectTransform->anchoredPosition = {5, 5};
    checkpoints[1]->OnTriggerEnter(*carCollider);
    // Half a second would carry a restarted slide visibly away from (5, 5).
    RunFor(0.5);
    EXPECT_EQ(level->ReviveButtonRectTransform->anchoredPosition, (Vec2{5, 5}));
}

TEST_F(VolumesTest, AFallAfterACheckpointRevivesAtRestAsOftenAsItFalls) {
    checkpoints[1]->OnTriggerEnter(*carCollider);
    for (int fallCount = 0; fallCount < 3; ++fallCount) {
        // A fast fall with some sideways speed makes the later check for rest meaningful; a body
        // that was already still would pass it without any reset.
        body->SetVelocity({3, -20, 1});
        fall->OnTriggerEnter(*carCollider);
        const Vec3 p = body->position();
        // Checkpoint index 1 gives 50 * (1 + 1) = 100.
        EXPECT_NEAR(p.z, 100, 1e-3);
        EXPECT_NEAR(p.y, 5, 1e-3);
        EXPECT_NEAR(body->velocity().Length(), 0, 1e-4);
        EXPECT_NEAR(body->rotation().EulerAngles().y, 90, 1e-2);
        // The body must be left under physics control after the revive, or the car could not be
        // driven on.
        EXPECT_FALSE(body->isKinematic);
    }
    // A fall that ends in a revive is not a death, and canFail stays set, so each later fall is
    // handled in the same way.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DeathCounter), 0);
    EXPECT_TRUE(level->canFail);
}

TEST_F(VolumesTest, AFallWithoutACheckpointFailsOncePerVolume) {
    fall->OnTriggerEnter(*carCollider);
    fall->OnTriggerEnter(*carCollider);
    // The second entry into the same volume adds nothing: the counter reads 1, not 2.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DeathCounter), 1);
    // Pressed before any checkpoint, the revive button leaves the car where it is.
    body->SetPose({1, 2, 3}, Quat{});
    manager->Revive();
    EXPECT_NEAR(body->position().x, 1, 1e-4);
}

TEST_F(VolumesTest, TheFinishClearsOnceWhateverHappenedBefore) {
    // Falling first shows that an earlier failure does not block the finish.
    fall->OnTriggerEnter(*carCollider);
    finish->OnTriggerEnter(*carCollider);
    finish->OnTriggerEnter(*carCollider);
    EXPECT_TRUE(level->isClear);
    // With no stored level the current one counts as 1, so one clear gives 2. Handling the second
    // entry as well would give 3 here and 1000 coins below.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignCurrentLevel), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins), 500);
}

}  // namespace
}  // namespace sky

// Trigger volumes: one enter per entry, to every component of the volume's object.
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace sky::testing {
namespace {

// Counts the colliders that enter the volume it sits on.
class EnterLog : public Component {
    SKY_COMPONENT(EnterLog)
  public:
    std::vector<Collider*> entered;
    void OnTriggerEnter(Collider& other) override { entered.push_back(&other); }
};

const ClassInfo& EnterLog::StaticInfo() {
    static const ClassInfo info = Describe<EnterLog>("EnterLog");
    return info;
}

class TriggerTest : public PhysicsFixture {
  protected:
    TriggerTest()
        : volume(StaticBox("Finish", {0, 0, 0}, {2, 2, 2}, 0, true)),
          log(volume.AddComponent<EnterLog>()),
          car(DynamicBox("Car", {0, 0, -5}, {1, 1, 1})) {
        car.GetComponent<Rigidbody>()->useGravity = false;
    }

    // Moves the car along z at speed for the given steps.
    void Drive(float speed, int steps) {
        Steps(1);  // the body joins the world on its first step
        car.GetComponent<Rigidbody>()->SetVelocity({0, 0, speed});
        Steps(steps);
    }

    GameObject& volume;
    EnterLog& log;
    GameObject& car;
};

TEST_F(TriggerTest, StayingInsideForManyStepsEntersOnce) {
    Drive(5, 60);  // 1 s takes the car from z -5 to 0: inside for the last steps
    ASSERT_EQ(log.entered.size(), 1u);
    EXPECT_EQ(log.entered[0], car.GetComponent<BoxCollider>());
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    Steps(50);
    EXPECT_EQ(log.entered.size(), 1u);
}

TEST_F(TriggerTest, LeavingAndComingBackEntersAgain) {
    Drive(10, 100);  // through the volume and out beyond z 5
    ASSERT_EQ(log.entered.size(), 1u);
    ASSERT_GT(car.transform().position().z, 3.0f);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, -10});
    Steps(100);
    EXPECT_EQ(log.entered.size(), 2u);
}

TEST_F(TriggerTest, EveryComponentOnTheVolumeHearsTheEnterAndTheCarHearsNothing) {
    auto& second = volume.AddComponent<EnterLog>();
    auto& onCar = car.AddComponent<EnterLog>();
    Drive(5, 60);
    EXPECT_EQ(log.entered.size(), 1u);
    EXPECT_EQ(second.entered.size(), 1u);
    EXPECT_TRUE(onCar.entered.empty());
}

TEST_F(TriggerTest, ADisabledComponentHearsNothing) {
    log.SetEnabled(false);
    Drive(5, 60);
    EXPECT_TRUE(log.entered.empty());
}

TEST_F(TriggerTest, StaticCollidersDoNotEnterAndTriggersDoNotPush) {
    StaticBox("Wall", {0, 0, 0.5f}, {1, 1, 1});
    Drive(10, 100);
    EXPECT_EQ(log.entered.size(), 1u);  // only the car; the wall inside it is static
    // The car went through the volume without slowing (a trigger has no contact response),
    // but stopped at the static wall.
    EXPECT_LT(car.transform().position().z, 0.0f);
}

TEST_F(TriggerTest, AVolumeSwitchedOffAndOnWhileTheCarIsInsideEntersAgain) {
    Drive(5, 60);
    ASSERT_EQ(log.entered.size(), 1u);
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
    volume.SetActive(false);
    Steps(5);
    volume.SetActive(true);
    Steps(5);
    EXPECT_EQ(log.entered.size(), 2u);
}

// Writes the hooks it hears, in order, and the car's z when the enter arrives.
class FrameOrderLog : public Component {
    SKY_COMPONENT(FrameOrderLog)
  public:
    std::vector<std::string> calls;
    GameObject* car = nullptr;
    float carZAtEnter = 0;
    void FixedUpdate() override { calls.push_back("FixedUpdate"); }
    void Update() override { calls.push_back("Update"); }
    void OnTriggerEnter(Collider&) override {
        calls.push_back("OnTriggerEnter");
        carZAtEnter = car->transform().position().z;
        car->SetActive(false);  // what a finish rule does: the car leaves the world
    }
};

const ClassInfo& FrameOrderLog::StaticInfo() {
    static const ClassInfo info = Describe<FrameOrderLog>("FrameOrderLog");
    return info;
}

TEST_F(TriggerTest, AnEnterIsHandledAfterTheFramesStepsAndBeforeUpdate) {
    auto& order = volume.AddComponent<FrameOrderLog>();
    order.car = &car;
    engine.clock().targetFrameRate = 25;  // 0.04 s a frame: two physics steps
    car.transform().SetPosition({0, 0, -1.65f});
    engine.Frame();  // the body joins the world
    const float z0 = car.transform().position().z;
    // Contacts are found at the start of a step: 0.1 m a step puts the car inside at the start
    // of the next frame's first step.
    car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
    engine.Frame();
    ASSERT_TRUE(car.activeSelf());
    order.calls.clear();
    engine.Frame();
    EXPECT_EQ(order.calls,
              (std::vector<std::string>{"FixedUpdate", "FixedUpdate", "OnTriggerEnter", "Update"}));
    // The rule switched the car off only after both steps had moved it.
    EXPECT_NEAR(order.carZAtEnter, z0 + 4 * 5 * Time::kFixedStep, 1e-4f);
    EXPECT_FALSE(car.activeSelf());
}

TEST_F(TriggerTest, AnEnterWaitsForDeliveryAndIsDroppedIfTheCarLeavesBeforeIt) {
    for (const bool switchOff : {false, true}) {
        SCOPED_TRACE(switchOff ? "switched off before delivery" : "left on");
        car.SetActive(true);
        car.transform().SetPosition({0, 0, -1.55f});
        Steps(1);
        log.entered.clear();
        car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 5});
        // Contacts are found at the start of a step: the second one sees the car inside.
        world.PhysicsStep(Time::kFixedStep);
        world.PhysicsStep(Time::kFixedStep);
        EXPECT_TRUE(log.entered.empty()) << "no rule runs inside the step";
        if (switchOff) car.SetActive(false);
        world.AfterPhysics();
        EXPECT_EQ(log.entered.size(), switchOff ? 0u : 1u);
        car.GetComponent<Rigidbody>()->SetVelocity({0, 0, 0});
        car.SetActive(false);
        Steps(1);  // out of the world, so that the next case enters afresh
    }
}

}  // namespace
}  // namespace sky::testing

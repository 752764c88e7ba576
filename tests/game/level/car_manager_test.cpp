// The car in the level: air time by rendered frame, the badge, the camera views, the multiplier.
#include "level/car_manager.h"

#include "level/level_manager.h"
#include "level_fixture.h"
#include "platform/ui/ui.h"
#include "platform/vehicle/vehicle.h"
#include "progress/keys.h"

namespace sky {
namespace {

// Runs a CarManager in a small hand-built scene and checks what it does to the cars, the level
// manager's air-time badge and the chase camera. The fixture builds one inactive car for each
// loaded definition and makes a single LevelManager serve as both controller and HUD in the
// context. A test calls StartCars to let the manager pick its car, and the jump tests then flip
// WheelCollider::contactOverride between On and Off, so takeoff and landing need no road.
class CarManagerTest : public testing::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        WheelCollider::contactOverride = WheelContact::On;
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs against an
        // empty car list.
        ASSERT_TRUE(LoadCarDefinitions(CarsFolder(), definitions, error)) << error;
        engine->Build([&] {
            GameplayContext& context = MakeContext();
            level = &GameObject::Create("LevelManager").AddComponent<LevelManager>();
            level->context = &context;
            context.levelManager = level;
            context.hud = level;
            GameObject& badge = GameObject::Create("AirTime");
            level->AirTime = &badge;
            GameObject& fill = GameObject::Create("Fill", &badge);
            level->AirTime2 = &fill.AddComponent<Image>();
            level->AirTime2->fillAmount = 0;
            GameObject& counter = GameObject::Create("Counter", &badge);
            counter.AddComponent<RectTransform>();
            level->AirTimeCounter = &counter.AddComponent<Text>();
            WireLevelManager(*level);
            cars = &GameObject::Create("CarManager").AddComponent<CarManager>();
            cars->context = &context;
            context.carManager = cars;
            cars->vehicleCamera = &GameObject::Create("Camera").AddComponent<ChaseCamera>();
            cars->speedText = &GameObject::Create("Speed").AddComponent<Text>();
            cars->speedDial = &GameObject::Create("Dial").AddComponent<Image>();
            cars->finishProgress = &GameObject::Create("Progress").AddComponent<Image>();
            // Checked before the loop adds cars: the check accepts a manager that has no car yet,
            // but not one without its camera, texts or images.
            cars->RequireSetUp();
            for (const CarDefinition& d : definitions) {
                GameObject& car = BuildCar(d);
                car.SetActive(false);
                // The four lists run in parallel: one index must mean the same car in each of them
                // and in definitions.
                cars->Cars.push_back(&car);
                cars->CarsRigidBodies.push_back(car.GetComponent<Rigidbody>());
                cars->allCarsControllers.push_back(car.GetComponent<VehicleController>());
                cars->carSpecs.push_back(d.specs);
            }
        });
    }
    void TearDown() override {
        // The override is static and outlives the fixture, so it has to be put back or later tests
        // in the process would inherit it.
        WheelCollider::contactOverride = WheelContact::Auto;
        LevelFixture::TearDown();
    }
    // Keeps the level manager's own start out of the way: only the car manager runs.
    void StartCars() {
        // The stored car number has to be set before this call, since the frame below is where the
        // manager makes its choice.
        level->SetEnabled(false);
        engine->Frame();
    }

    std::vector<CarDefinition> definitions;
    LevelManager* level = nullptr;
    CarManager* cars = nullptr;
};

TEST_F(CarManagerTest, TheChosenCarIsActiveWithItsSpecsBodyAndSound) {
    // The stored number counts from 1 and the lists from 0, so 3 selects index 2, the one car
    // expected to be active below.
    PlayerPrefs::SetInt(keys::CurrentCar, 3);
    StartCars();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(cars->Cars[i]->activeSelf(), i == 2) << i;
    EXPECT_EQ(level->mainCarRigidBody, cars->CarsRigidBodies[2]);
    EXPECT_EQ(cars->currentVehicleController, cars->allCarsControllers[2]);
    EXPECT_EQ(cars->FL, cars->allCarsControllers[2]->wheelFL);
    EXPECT_EQ(cars->BR, cars->allCarsControllers[2]->wheelBR);
    EXPECT_FLOAT_EQ(cars->currentVehicleController->maxSpeed, definitions[2].specs.Speed);
    EXPECT_FLOAT_EQ(cars->currentVehicleController->highSpeedSteerAngle,
                    definitions[2].specs.Handling);
    EXPECT_EQ(level->AllAudioSources, cars->Cars[2]->child(6));
    cars->DeactivateCurrentCar();
    EXPECT_FALSE(cars->Cars[2]->activeSelf());
}

TEST_F(CarManagerTest, AirTimeGrowsByThePhysicsStepOncePerRenderedFrame) {
    StartCars();
    WheelCollider::contactOverride = WheelContact::Off;
    struct Case {
        int fps;
        float perRealSecond;
    };
    // The level's air time gains 0.02 s per rendered frame whatever the frame rate: 60 frames give
    // 1.2 and 30 frames give 0.6 for the same real second.
    for (const Case& c : {Case{60, 1.2f}, Case{30, 0.6f}}) {
        Time::SetTargetFrameRate(c.fps);
        level->airTime = 0;
        engine->RunFrames(c.fps);
        EXPECT_NEAR(level->airTime, c.perRealSecond, 1e-3) << c.fps;
        // Unlike level->airTime, this one follows real time and is not reset between the cases, so
        // it reads about 1 after the first and about 2 after the second.
        EXPECT_NEAR(cars->AirTime, 1.0f + (c.fps == 30 ? 1.0f : 0.0f), 0.05f) << c.fps;
    }
    EXPECT_TRUE(level->AirTime2->gameObject().activeSelf());
    // One frame with every wheel down ends the jump; the attempt's air time stays.
    WheelCollider::contactOverride = WheelContact::On;
    engine->Frame();
    EXPECT_EQ(cars->AirTime, 0);
    EXPECT_EQ(cars->AirCounter, 0);
    EXPECT_EQ(level->AirTimeCounter->text, "x0");
    EXPECT_FALSE(level->AirTime2->gameObject().activeSelf());
    // 0.6 is what the 30 fps case left behind; landing clears the manager's own AirTime and not
    // this total.
    EXPECT_NEAR(level->airTime, 0.6f, 1e-3);
}

TEST_F(CarManagerTest, LongJumpsSwitchTheCameraToTheFarView) {
    StartCars();
    ChaseCamera& camera = *cars->vehicleCamera;
    // The first frame moved toward the default targets; from then on the near view is chosen.
    EXPECT_FLOAT_EQ(cars->newTPSDistance, 6.5f);
    EXPECT_FLOAT_EQ(cars->cameraMoveSpeed, 2);
    WheelCollider::contactOverride = WheelContact::Off;
    engine->RunFrames(24);  // 0.4 s airborne
    // Still the near view's pitch at 0.4 s. Six more frames reach 0.5 s and the far targets, so
    // the switch falls between the two.
    EXPECT_FLOAT_EQ(cars->newTPSPitchAngle, 5);
    engine->RunFrames(6);  // 0.5 s
    EXPECT_FLOAT_EQ(cars->newTPSDistance, 15);
    EXPECT_FLOAT_EQ(cars->newTPSHeight, 7);
    EXPECT_FLOAT_EQ(cars->newTPSPitchAngle, 30);
    EXPECT_FLOAT_EQ(cars->cameraMoveSpeed, 0.5f);
    const float before = camera.pitchAngle;
    // The new* fields are targets that the camera eases toward, so one more frame must raise its
    // actual pitch without having to reach 30.
    engine->Frame();
    EXPECT_GT(camera.pitchAngle, before);
    // After a clear the camera keeps its last values.
    level->isClear = true;
    const float kept = camera.distance;
    engine->RunFrames(10);
    EXPECT_FLOAT_EQ(camera.distance, kept);
}

TEST_F(CarManagerTest, AFullFillRaisesTheMultiplier) {
    StartCars();
    WheelCollider::contactOverride = WheelContact::Off;
    // The fill approaches 1 at 2 per second: about one step up every 1.1 s of jump.
    RunFor(1.0);
    // The checks bracket the steps: none at 1.0 s, one at 1.3 s (due near 1.1) and two at 2.4 s
    // (due near 2.2, with a third not before about 3.3).
    EXPECT_EQ(cars->AirCounter, 0);
    RunFor(0.3);
    EXPECT_EQ(cars->AirCounter, 1);
    EXPECT_EQ(level->AirTimeCounter->text, "x1");
    RunFor(1.1);
    EXPECT_EQ(cars->AirCounter, 2);
}

}  // namespace
}  // namespace sky

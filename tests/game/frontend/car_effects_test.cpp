// What the driven car's state calls for: smoke while braking hard or sliding on the ground, a hard
// landing only after a long flight, and a view that widens with speed within its bounds.
#include "frontend/car_effects.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/physics.h"
#include "platform/render/camera.h"
#include "platform/vehicle/vehicle.h"

namespace sky {
namespace {

TEST(CarEffectsTest, SmokeFromEachRearTyreThatLocksOrSlidesOnTheGround) {
    Engine engine;
    auto& fx = GameObject::Create("Camera").AddComponent<CarEffects>();
    struct Case {
        float speed, forward, brake;
        bool leftGrounded, rightGrounded;
        bool left, right;
    };
    for (const Case& c : {Case{80, 80, 0, true, true, false, false},      // cruising
                          Case{80, 80, 1, true, true, true, true},        // braking hard
                          Case{20, 20, 1, true, true, false, false},      // braking while slow
                          Case{80, 80, 1, false, false, false, false},    // braking in the air
                          Case{80, 80, 1, true, false, true, false},      // left side down
                          Case{60, 40, 0, false, true, false, true},      // right side sliding
                          Case{60, -59.5f, 0, true, true, false, false},  // reversing straight
                          Case{60, 59, 0, true, true, false, false}}) {   // a slight drift
        CarFeel feel{c.speed, c.forward, c.brake, 2};
        feel.rear[kRearLeft] = {c.leftGrounded, c.speed, c.forward};
        feel.rear[kRearRight] = {c.rightGrounded, c.speed, c.forward};
        const CarFeelResult r = fx.Judge(feel, 0.02f, 60);
        EXPECT_EQ(r.smoke[kRearLeft], c.left) << c.speed << " " << c.forward << " " << c.brake;
        EXPECT_EQ(r.smoke[kRearRight], c.right) << c.speed << " " << c.forward << " " << c.brake;
    }
}

TEST(CarEffectsTest, HardLandingOnlyAfterALongFlight) {
    Engine engine;
    auto& fx = GameObject::Create("Camera").AddComponent<CarEffects>();
    const CarFeel air{50, 50, 0, 0}, ground{50, 50, 0, 4};
    // A short hop: 0.3 s in the air.
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(fx.Judge(air, 0.02f, 60).hardLanding);
    EXPECT_FALSE(fx.Judge(ground, 0.02f, 60).hardLanding);
    // A jump: 0.8 s in the air lands hard once.
    for (int i = 0; i < 40; ++i) EXPECT_FALSE(fx.Judge(air, 0.02f, 60).hardLanding);
    EXPECT_TRUE(fx.Judge(ground, 0.02f, 60).hardLanding);
    EXPECT_FALSE(fx.Judge(ground, 0.02f, 60).hardLanding);
}

TEST(CarEffectsTest, TheViewWidensWithSpeedWithinItsBounds) {
    Engine engine;
    auto& fx = GameObject::Create("Camera").AddComponent<CarEffects>();
    struct Case {
        float speed, fov;
    };
    const float mid = (fx.wideningFrom + fx.wideningTo) / 2;
    for (const Case& c :
         {Case{0, 60}, Case{fx.wideningFrom, 60}, Case{mid, 60 + fx.wideningDegrees / 2},
          Case{fx.wideningTo, 60 + fx.wideningDegrees}, Case{400, 60 + fx.wideningDegrees}})
        EXPECT_NEAR(fx.Judge({c.speed, c.speed, 0, 4}, 0.02f, 60).fieldOfView, c.fov, 1e-4f)
            << c.speed;
}

// A car on flat ground watched by a chase camera with the effects, run frame by frame.
class CarSparksTest : public ::testing::Test {
  protected:
    CarSparksTest() {
        engine.AddSystem(&world);
        GameObject& ground = GameObject::Create("Ground");
        ground.transform().SetPosition({0, -0.5f, 0});
        ground.AddComponent<BoxCollider>().size = Vec3{400, 1, 400};
        std::vector<CarDefinition> cars;
        std::string error;
        EXPECT_TRUE(LoadCarDefinitions(CarsFolder(), cars, error)) << error;
        car = &BuildCar(cars.at(0));
        GameObject& camera = GameObject::Create("Camera");
        camera.AddComponent<Camera>();
        camera.AddComponent<ChaseCamera>().target = car;
        effects = &camera.AddComponent<CarEffects>();
    }

    // The sparks alive now, and whether all of them are within reach of the car.
    std::size_t Sparks(bool& nearCar) const {
        nearCar = true;
        for (ParticleEffect* fx : ParticleEffect::Live())
            if (fx->gameObject().name == "Sparks") {
                for (const auto& p : fx->particles())
                    nearCar = nearCar && (p.position - car->transform().position()).Length() < 4;
                return fx->particles().size();
            }
        return 0;
    }

    PhysicsWorld world;
    Engine engine;
    GameObject* car = nullptr;
    CarEffects* effects = nullptr;
};

TEST_F(CarSparksTest, SparksFlyWhileTheBodySlidesOnTheRoadAndStopWithIt) {
    car->transform().SetPosition({0, 1.5f, 0});
    car->transform().SetRotation(Quat::Euler({0, 0, 180}));
    engine.RunFrames(60);  // on its roof, at rest
    bool near = false;
    EXPECT_FALSE(effects->sparking());
    EXPECT_EQ(Sparks(near), 0u);
    car->GetComponent<Rigidbody>()->SetVelocity({0, 0, 12});
    engine.RunFrames(5);
    EXPECT_TRUE(effects->sparking());
    EXPECT_GT(Sparks(near), 0u);
    EXPECT_TRUE(near);
    engine.RunFrames(400);  // friction stops it; the last sparks die out
    EXPECT_FALSE(effects->sparking());
    EXPECT_EQ(Sparks(near), 0u);
}

TEST_F(CarSparksTest, AHardLandingOnTheBellyThrowsSparksAndALightOneDoesNot) {
    // Level, at road speed: from high up the springs bottom out and the body meets the road.
    struct Case {
        float height;
        bool sparks;
    };
    for (const Case c : {Case{1.5f, false}, Case{9, true}}) {
        car->transform().SetPosition({0, c.height, 0});
        car->transform().SetRotation(Quat::Euler({0, 0, 0}));
        auto* body = car->GetComponent<Rigidbody>();
        body->SetVelocity({0, 0, 20});
        body->SetAngularVelocity({});
        bool sparked = false;
        std::size_t most = 0;
        for (int i = 0; i < 150; ++i) {
            engine.Frame();
            sparked = sparked || effects->sparking();
            bool near = false;
            most = std::max(most, Sparks(near));
        }
        EXPECT_EQ(sparked, c.sparks) << "from " << c.height << " m";
        EXPECT_EQ(most > 0, c.sparks) << "from " << c.height << " m";
        engine.RunFrames(60);  // the last sparks die out before the next drop
    }
}

TEST_F(CarSparksTest, NoSparksFromACarDrivingOnItsWheels) {
    car->transform().SetPosition({0, 0.4f, 0});
    auto* inputs = car->GetComponent<MobileInputs>();
    std::size_t most = 0;
    for (int i = 0; i < 300; ++i) {
        inputs->SetDriverInput(1, 0, i > 150 ? 0.6f : 0.0f);
        engine.Frame();
        bool near = false;
        most = std::max(most, Sparks(near));
    }
    EXPECT_GT(car->GetComponent<VehicleController>()->speed(), 40);
    EXPECT_EQ(most, 0u);
}

// A car sliding sideways on ground that may end under one side: the smoke born each frame comes
// from the rear tyres still on the ground, each at its own tyre, none from between them.
TEST(CarSmokeTest, SmokeIsBornAtEachRearTyreThatSlides) {
    struct Case {
        const char* name;
        bool leftGround, rightGround;
        Vec3 velocity;
        bool left, right;
    };
    for (const Case& c : {Case{"at rest", true, true, {}, false, false},
                          Case{"cruising", true, true, {0, 0, 15}, false, false},
                          Case{"sliding", true, true, {-12, 0, 0}, true, true},
                          Case{"left side on the ground", true, false, {-5, 0, 0}, true, false},
                          Case{"right side on the ground", false, true, {5, 0, 0}, false, true}}) {
        PhysicsWorld world;
        Engine engine;
        engine.AddSystem(&world);
        // Ground under each side (its left is -x) and a strip between them, so that either side
        // can be taken away while the car slides toward the side that stays.
        GameObject* ground[3] = {};
        const float centre[3] = {-100.3f, 100.3f, 0};
        const float width[3] = {200, 200, 0.6f};
        for (int i = 0; i < 3; ++i) {
            ground[i] = &GameObject::Create("Ground");
            ground[i]->transform().SetPosition({centre[i], -0.5f, 0});
            ground[i]->AddComponent<BoxCollider>().size = Vec3{width[i], 1, 400};
        }
        std::vector<CarDefinition> cars;
        std::string error;
        ASSERT_TRUE(LoadCarDefinitions(CarsFolder(), cars, error)) << error;
        GameObject& car = BuildCar(cars.at(0));
        car.transform().SetPosition({0, 0.4f, 0});
        GameObject& camera = GameObject::Create("Camera");
        camera.AddComponent<Camera>();
        camera.AddComponent<ChaseCamera>().target = &car;
        camera.AddComponent<CarEffects>();
        engine.RunFrames(60);  // settled on its wheels
        ground[0]->SetActive(c.leftGround);
        ground[1]->SetActive(c.rightGround);
        ground[2]->SetActive(c.leftGround && c.rightGround);
        engine.Frame();  // the wheels find the ground gone, before the slide begins
        car.GetComponent<Rigidbody>()->SetVelocity(c.velocity);

        const WheelCollider* rear[2] = {};
        for (const GameObject* child : car.children())
            if (const auto* wheel = child->GetComponent<WheelCollider>();
                wheel && !wheel->isFront())
                rear[wheel->isLeft() ? kRearLeft : kRearRight] = wheel;
        ASSERT_TRUE(rear[0] && rear[1]);
        const ParticleEffect* smoke = nullptr;
        for (ParticleEffect* fx : ParticleEffect::Live())
            if (fx->gameObject().name == "TyreSmoke") smoke = fx;
        ASSERT_TRUE(smoke);
        int born[2] = {}, between = 0;
        for (int frame = 0; frame < 10; ++frame) {
            // New particles start where the tyres met the ground when the last frame ended.
            Vec3 hub[2] = {rear[0]->wheelPosition(), rear[1]->wheelPosition()};
            engine.Frame();
            for (const auto& p : smoke->particles()) {
                if (p.age > 0) continue;
                int near = -1;
                for (int side = 0; side < 2; ++side) {
                    const Vec3 d = p.position - hub[side];
                    if (Vec3{d.x, 0, d.z}.Length() < 0.45f) near = side;
                }
                if (near < 0)
                    ++between;
                else
                    ++born[near];
            }
        }
        EXPECT_EQ(born[kRearLeft] > 0, c.left) << c.name;
        EXPECT_EQ(born[kRearRight] > 0, c.right) << c.name;
        EXPECT_EQ(between, 0) << c.name;
    }
}

}  // namespace
}  // namespace sky

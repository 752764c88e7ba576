// The vehicle: pedals and steering do what they say, specs cap speed and steering, wheels report
// contact, the car stays on its wheels, and two runs are bit-identical.
#include <cmath>
#include <cstring>
#include <vector>

#include "vehicle_fixture.h"

namespace sky::testing {
namespace {

class VehicleTest : public VehicleFixture {
  protected:
    VehicleTest() { Ground({0, -0.5f, 0}, {3000, 1, 3000}); }

    // Heading change, degrees (+ right), of a car held near a speed while a steering key is tapped
    // for 0.6 s, read once the wheel is back (1.2 s after the tap began).
    float YawOfATap(VehicleController& car, float kmh) {
        auto& rb = *car.gameObject().GetComponent<Rigidbody>();
        rb.SetVelocity(car.transform().forward() * (kmh / 3.6f));
        const auto hold = [&](int steps) {
            for (int s = 0; s < steps; ++s) {
                car.inputs->SetDriverInput(car.forwardSpeed() < kmh ? 1.0f : 0.0f, 0, 0);
                Steps(1);
            }
        };
        hold(100);
        const Vec3 before = car.transform().forward();
        DriveInputState keys;
        keys.right = true;
        MobileInputs::SetDevice(&keys);
        hold(30);
        keys.right = false;
        hold(30);
        MobileInputs::SetDevice(nullptr);
        const Vec3 after = car.transform().forward();
        return std::atan2(Cross(before, after).y, Dot(before, after)) * 57.2958f;
    }

    // Holds the inputs for the given seconds.
    void Hold(VehicleController& car, float gas, float brake, float steer, float seconds) {
        car.inputs->SetDriverInput(gas, brake, steer);
        Steps(static_cast<int>(std::lround(seconds / Time::kFixedStep)));
    }
};

TEST_F(VehicleTest, StandingCarRestsOnAllFourWheels) {
    VehicleController& car = Car(1);
    Steps(150);
    EXPECT_TRUE(car.allWheelsGrounded());
    EXPECT_LT(car.speed(), 0.2f);
    for (WheelCollider* w : {car.wheelFL, car.wheelFR, car.wheelBL, car.wheelBR}) {
        EXPECT_GT(w->suspensionCompression(), 0.0f);
        EXPECT_NEAR(w->contactNormal().y, 1.0f, 1e-4f);
    }
}

TEST_F(VehicleTest, GasDrivesForwardAndSteeringRightTurnsTowardPlusX) {
    VehicleController& car = Car(1);
    Steps(20);
    Hold(car, 1, 0, 0, 3);
    const Vec3 p = car.transform().position();
    EXPECT_GT(p.z, 20.0f);
    EXPECT_NEAR(p.x, 0.0f, 0.2f);
    EXPECT_GT(car.forwardSpeed(), 60.0f);
    Hold(car, 0.5f, 0, 1, 2);
    EXPECT_GT(car.transform().position().x, p.x + 5);
    EXPECT_GT(car.steerAngle(), 0.0f);
    EXPECT_GT(car.transform().up().y, 0.95f);
}

TEST_F(VehicleTest, EveryCarTopsOutAtItsSpecSpeedAndAtALowerCapWhenSet) {
    struct Case {
        std::size_t car;
        float cap;  // 0: the car's own top speed
    };
    std::vector<Case> cases;
    for (std::size_t n = 1; n <= GameCars().size(); ++n) cases.push_back({n, 0});
    cases.push_back({1, 90});
    cases.push_back({7, 120});
    for (const Case& c : cases) {
        const CarDefinition& def = GameCars()[c.car - 1];
        SCOPED_TRACE(::testing::Message() << def.name << " cap " << c.cap);
        // From one end of the ground, so that the fastest car stays on it.
        VehicleController& car = Car(static_cast<int>(c.car), {0, 0.4f, -1400});
        if (c.cap > 0) car.maxSpeed = c.cap;
        Steps(10);
        Hold(car, 1, 0, 0, 25);
        EXPECT_NEAR(car.speed(), c.cap > 0 ? c.cap : def.specs.Speed, 2.0f);
        car.gameObject().SetActive(false);
    }
}

TEST_F(VehicleTest, SteeringNarrowsFromFullLockToTheHighSpeedAngle) {
    VehicleController& car = Car(1);
    car.highSpeedSteerAngle = 9;
    Steps(10);
    Hold(car, 0, 0, 1, 0.5f);
    EXPECT_NEAR(car.steerAngle(), car.tuning().lowSpeedSteerAngle, 0.5f);
    Hold(car, 1, 0, 0, 8);
    ASSERT_GT(car.speed(), car.tuning().highSpeed);
    Hold(car, 1, 0, 1, 0.5f);
    EXPECT_NEAR(car.steerAngle(), 9.0f, 0.5f);
}

TEST_F(VehicleTest, BrakeStopsThenBacksUpUnlessForced) {
    VehicleController& car = Car(1);
    Steps(10);
    Hold(car, 1, 0, 0, 4);
    ASSERT_GT(car.speed(), 80.0f);
    Hold(car, 0, 1, 0, 4);
    EXPECT_LT(car.forwardSpeed(), -5.0f);  // stopped, then reversing

    Hold(car, 1, 0, 0, 5);
    ASSERT_GT(car.speed(), 80.0f);
    car.inputs->ForceGas(0);
    car.inputs->ForceBrake(1);
    Hold(car, 1, 0, 0, 6);  // the player still holds gas: the forced values win
    EXPECT_LT(std::fabs(car.forwardSpeed()), 0.5f);
}

TEST_F(VehicleTest, WheelsReportContactAndCanBeForced) {
    VehicleController& car = Car(1, {0, 6, 0});
    Steps(10);  // still falling
    EXPECT_FALSE(car.anyWheelGrounded());
    Steps(100);
    EXPECT_TRUE(car.allWheelsGrounded());

    struct Case {
        WheelContact mode;
        bool expected;
    };
    for (const Case c : {Case{WheelContact::Off, false}, Case{WheelContact::On, true}}) {
        WheelCollider::contactOverride = c.mode;
        EXPECT_EQ(car.allWheelsGrounded(), c.expected);
        EXPECT_EQ(car.anyWheelGrounded(), c.expected);
        EXPECT_TRUE(car.wheelFL->physicsGrounded());
    }
    WheelCollider::contactOverride = WheelContact::Auto;
}

TEST_F(VehicleTest, ThreeWheelsOnTheGroundIsNotAllFour) {
    // A ledge: the car's front-left wheel hangs over the edge of a raised block.
    Ground({2.5f, 0.5f, 0}, {4, 1, 10});
    VehicleController& car = Car(1, {0.9f, 1.4f, 3.5f});
    Steps(40);
    EXPECT_FALSE(car.wheelFL->isGrounded());
    EXPECT_TRUE(car.wheelBR->isGrounded());
    EXPECT_FALSE(car.allWheelsGrounded());
    EXPECT_TRUE(car.anyWheelGrounded());
}

TEST_F(VehicleTest, AMovingPlatformCarriesTheCar) {
    GameObject& platform = Ground({0, 2, 0}, {10, 1, 10});
    auto& body = platform.AddComponent<Rigidbody>();
    body.isKinematic = true;
    VehicleController& car = Car(1, {0, 2.9f, 0});
    Steps(60);
    ASSERT_TRUE(car.allWheelsGrounded());
    const float start = car.transform().position().x;
    for (int s = 1; s <= 100; ++s) {  // sideways at 1.5 m/s for 2 s
        platform.transform().SetPosition({0.03f * static_cast<float>(s), 2, 0});
        Steps(1);
    }
    EXPECT_NEAR(car.transform().position().x - start, 3.0f, 0.3f);
}

TEST_F(VehicleTest, AKerbTakenAtAnAngleDoesNotFlipAnyCar) {
    // A 15 cm kerb across the road at 30 degrees.
    GameObject& kerb = Ground({0, 0.075f, 40}, {40, 0.15f, 0.5f});
    kerb.transform().SetRotation(Quat::Euler({0, 30, 0}));
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        VehicleController& car =
            Car(static_cast<int>(n), {-6.0f + static_cast<float>(n) * 1.6f, 0.4f, 0});
        SCOPED_TRACE(GameCars()[n - 1].name);
        Steps(10);
        Hold(car, 1, 0, 0, 2.5f);
        Hold(car, 0, 0, 0, 3);
        EXPECT_GT(car.transform().up().y, 0.95f);
        EXPECT_TRUE(car.allWheelsGrounded());
        car.gameObject().SetActive(false);  // out of the next car's way
    }
}

TEST_F(VehicleTest, ALandingFromAJumpComesDownOnTheWheels) {
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        VehicleController& car = Car(static_cast<int>(n), {static_cast<float>(n) * 30, 8, 0});
        SCOPED_TRACE(GameCars()[n - 1].name);
        // Thrown forward from 8 m with a nose-down tumble, like leaving a kicker badly.
        Steps(1);
        auto* rb = car.gameObject().GetComponent<Rigidbody>();
        rb->SetVelocity({0, 3, 25});
        rb->SetAngularVelocity({0.8f, 0, 0.4f});
        Hold(car, 0, 0, 0, 4);
        EXPECT_GT(car.transform().up().y, 0.95f);
        EXPECT_TRUE(car.allWheelsGrounded());
        car.gameObject().SetActive(false);
    }
}

TEST_F(VehicleTest, ATapOfASteeringKeyTurnsTheCarAModestAmountToTheRightAndLessAtSpeed) {
    // A 0.6 s tap at 50 km/h is a lane change or the start of a bend, not a spin off the
    // platform; at 100 km/h it turns the car less.
    struct Case {
        float kmh, least, most;
    };
    for (const Case& c : {Case{50, 15, 30}, Case{100, 6, 15}}) {
        for (std::size_t n = 1; n <= GameCars().size(); ++n) {
            SCOPED_TRACE(GameCars()[n - 1].name + " at " + std::to_string(c.kmh));
            VehicleController& car = Car(static_cast<int>(n), {0, 0.4f, -1400});
            const float yaw = YawOfATap(car, c.kmh);
            EXPECT_GE(yaw, c.least);
            EXPECT_LE(yaw, c.most);
            car.gameObject().SetActive(false);
        }
    }
}

TEST_F(VehicleTest, FullLockFromTheKeyboardAtTopSpeedStaysCalm) {
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        SCOPED_TRACE(GameCars()[n - 1].name);
        VehicleController& car = Car(static_cast<int>(n), {0, 0.4f, -1400});
        auto& rb = *car.gameObject().GetComponent<Rigidbody>();
        Hold(car, 1, 0, 0, 22);
        const float topKmh = car.speed();
        car.inputs->ClearDriverInput();
        DriveInputState keys;
        keys.up = keys.right = true;
        MobileInputs::SetDevice(&keys);
        float worstSlip = 0, lowestUp = 1, fastestYaw = 0;
        for (int s = 0; s < 150; ++s) {
            Steps(1);
            const Vec3 heading = car.transform().forward();
            const float along = Dot(Normalized(rb.velocity()), heading);
            worstSlip = std::max(worstSlip, std::acos(std::clamp(along, -1.0f, 1.0f)) * 57.3f);
            lowestUp = std::min(lowestUp, car.transform().up().y);
            fastestYaw = std::max(fastestYaw, std::fabs(rb.angularVelocity().y));
        }
        MobileInputs::SetDevice(nullptr);
        EXPECT_LT(worstSlip, 10.0f);  // no spin-out
        EXPECT_GT(lowestUp, 0.98f);   // no lean toward a roll
        EXPECT_LT(fastestYaw, 1.2f);  // a wide arc, not a snap
        // But it does turn, about as fast as the keys' sideways grip allows at this speed.
        EXPECT_GT(fastestYaw, 0.75f * car.tuning().keySteerGrip / (topKmh / 3.6f));
        car.gameObject().SetActive(false);
    }
}

TEST_F(VehicleTest, TheAntiRollAssistKeepsACarLevelOverAHumpUnderOneSide) {
    // An 8 degree ramp under the left wheels only, taken at 60 km/h with the gas held.
    GameObject& hump = GameObject::Create("Hump");
    hump.transform().SetPosition({-1.5f, -0.5f, -1340});
    hump.transform().SetRotation(Quat::Euler({-8, 0, 0}));
    hump.AddComponent<BoxCollider>().size = {1.6f, 1, 8};
    // The worst roll, as the sine of the angle, while a wheel touches a surface.
    const auto worstRoll = [&](int n, bool assist) {
        VehicleController& car = Car(n, {0, 0.4f, -1400});
        if (!assist) {
            VehicleTuning t = car.tuning();
            t.antiRoll = t.rollStability = t.rollDamping = 0;
            car.SetTuning(t);
        }
        car.gameObject().GetComponent<Rigidbody>()->SetVelocity({0, 0, 60 / 3.6f});
        float worst = 0;
        for (int s = 0; s < 250; ++s) {
            car.inputs->SetDriverInput(1, 0, 0);
            Steps(1);
            if (car.anyWheelGrounded())
                worst = std::max(worst, std::fabs(car.transform().right().y));
        }
        EXPECT_TRUE(car.allWheelsGrounded());
        car.gameObject().SetActive(false);
        return worst;
    };
    for (std::size_t n = 1; n <= GameCars().size(); ++n) {
        SCOPED_TRACE(GameCars()[n - 1].name);
        const float with = worstRoll(static_cast<int>(n), true);
        const float without = worstRoll(static_cast<int>(n), false);
        EXPECT_LT(with, 0.65f);  // under 40 degrees
        EXPECT_GT(without - with, 0.25f) << "the assist does the work, not the suspension alone";
    }
}

std::vector<float> ScriptedRun() {
    PhysicsWorld world;
    Engine engine;
    engine.AddSystem(&world);
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<BoxCollider>().size = {500, 1, 500};
    GameObject& ramp = GameObject::Create("Ramp");
    ramp.transform().SetPosition({0, 0.5f, 40});
    ramp.transform().SetRotation(Quat::Euler({-10, 0, 0}));
    ramp.AddComponent<BoxCollider>().size = {9, 1, 12};
    auto& car = *BuildCar(GameCars()[0]).GetComponent<VehicleController>();
    car.transform().SetPosition({0, 0.4f, 0});
    std::vector<float> out;
    for (int s = 0; s < 400; ++s) {
        car.inputs->SetDriverInput(s < 250 ? 1.0f : 0.0f, s >= 250 ? 0.6f : 0.0f,
                                   std::sin(static_cast<float>(s) * 0.02f) * 0.4f);
        world.PhysicsStep(Time::kFixedStep);
        const Vec3 p = car.transform().position();
        const Quat q = car.transform().rotation();
        out.insert(out.end(), {p.x, p.y, p.z, q.x, q.y, q.z, q.w});
    }
    return out;
}

TEST(VehicleDeterminism, TwoRunsGiveBitIdenticalPoses) {
    const std::vector<float> a = ScriptedRun();
    const std::vector<float> b = ScriptedRun();
    ASSERT_EQ(a.size(), b.size());
    EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace sky::testing

// What the driven car's state calls for: smoke while braking hard or sliding on the ground, a hard
// landing only after a long flight, and a view that widens with speed within its bounds.
#include "frontend/car_effects.h"

#include <gtest/gtest.h>

namespace sky {
namespace {

TEST(CarEffectsTest, SmokeWhileBrakingHardOrSlidingOnTheGround) {
    Engine engine;
    auto& fx = GameObject::Create("Camera").AddComponent<CarEffects>();
    struct Case {
        float speed, forward, brake;
        int rearGrounded;
        bool smoke;
    };
    for (const Case& c : {Case{80, 80, 0, 2, false},      // cruising
                          Case{80, 80, 1, 2, true},       // braking hard
                          Case{20, 20, 1, 2, false},      // braking while slow
                          Case{80, 80, 1, 0, false},      // braking in the air
                          Case{60, 40, 0, 2, true},       // sliding sideways (45 km/h)
                          Case{60, -59.5f, 0, 2, false},  // reversing straight
                          Case{60, 59, 0, 1, false}}) {   // a slight drift
        const CarFeelResult r =
            fx.Judge({c.speed, c.forward, c.brake, c.rearGrounded, c.rearGrounded}, 0.02f, 60);
        EXPECT_EQ(r.smoke, c.smoke) << c.speed << " " << c.forward << " " << c.brake;
    }
}

TEST(CarEffectsTest, HardLandingOnlyAfterALongFlight) {
    Engine engine;
    auto& fx = GameObject::Create("Camera").AddComponent<CarEffects>();
    const CarFeel air{50, 50, 0, 0, 0}, ground{50, 50, 0, 4, 2};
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
        EXPECT_NEAR(fx.Judge({c.speed, c.speed, 0, 4, 2}, 0.02f, 60).fieldOfView, c.fov, 1e-4f)
            << c.speed;
}

}  // namespace
}  // namespace sky

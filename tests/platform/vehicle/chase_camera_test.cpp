// The chase camera sits behind and above its target at the set distance, height and pitch.
#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/core.h"
#include "platform/vehicle/chase_camera.h"

namespace sky::testing {
namespace {

// Steps a follow camera by hand: each test poses the car or the camera, calls Follow with a chosen
// time step and checks the transform it leaves. No frame loop runs, so nothing moves between
// calls. The engine is declared first so that it exists before the two objects are created.
class ChaseCameraTest : public ::testing::Test {
  protected:
    ChaseCameraTest() {
        camera.target = &car;
        car.transform().SetPosition({10, 5, 20});
    }
    Engine engine;
    GameObject& car = GameObject::Create("Car");
    ChaseCamera& camera = GameObject::Create("Camera").AddComponent<ChaseCamera>();
};

TEST_F(ChaseCameraTest, PlacesItselfBehindAndAboveAtThePitch) {
    struct Case {
        float yaw, distance, height, pitch;
    };
    for (const Case c : {Case{0, 6.5f, 1.5f, 5}, Case{90, 15, 7, 30}, Case{-135, 10, 3, 12}}) {
        // A new camera for each case, since its first Follow has to land exactly; a reused one
        // would still be swinging from the last yaw.
        ChaseCamera& cam = GameObject::Create("Camera").AddComponent<ChaseCamera>();
        cam.target = &car;
        car.transform().SetRotation(Quat::Euler({0, c.yaw, 0}));
        cam.distance = c.distance;
        cam.height = c.height;
        cam.pitchAngle = c.pitch;
        cam.Follow(0.02f);
        const Vec3 offset = cam.transform().position() - car.transform().position();
        const float rad = c.yaw * 3.14159265f / 180;
        // At yaw 90 and distance 15 this expects x -15 and z 0: the distance is measured level,
        // with the height on top.
        EXPECT_NEAR(offset.x, -std::sin(rad) * c.distance, 1e-4f);
        EXPECT_NEAR(offset.y, c.height, 1e-4f);
        EXPECT_NEAR(offset.z, -std::cos(rad) * c.distance, 1e-4f);
        const Vec3 look = cam.transform().forward();
        // The pitch is its own setting, not an aim at the car: 1.5 up and 6.5 back would need
        // about 13 degrees, not 5.
        EXPECT_NEAR(std::asin(-look.y) * 180 / 3.14159265f, c.pitch, 1e-3f);
    }
}

TEST_F(ChaseCameraTest, SwingsBehindATurningCarGraduallyTheShortWayRound) {
    car.transform().SetRotation(Quat::Euler({0, 170, 0}));
    camera.Follow(0.02f);
    car.transform().SetRotation(Quat::Euler({0, -170, 0}));  // 20 degrees further, across 180
    camera.Follow(0.1f);                                     // 40% of the way at 4 per second
    const Vec3 back = car.transform().position() - camera.transform().position();
    const float yaw = std::atan2(back.x, back.z) * 180 / 3.14159265f;
    // 170 plus 40% of 20 is 178. The remainder makes -182 count as the same heading; the long way
    // round would give 34.
    EXPECT_NEAR(std::remainder(yaw - 178, 360.0f), 0.0f, 0.05f);
}

TEST_F(ChaseCameraTest, WithoutATargetItStaysPut) {
    camera.target = nullptr;
    camera.transform().SetPosition({1, 2, 3});
    camera.Follow(0.02f);
    EXPECT_EQ(camera.transform().position(), (Vec3{1, 2, 3}));
}

}  // namespace
}  // namespace sky::testing

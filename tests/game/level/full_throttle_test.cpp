// Level 1 with the gas held from the start: over the humps of the opening straight every car stays
// on its wheels, whether the player steers or not, until it reaches the bend or the road's edge.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_manager.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/track_builder.h"
#include "scenes/track_file.h"
#include "track_run.h"

namespace sky {
namespace {

constexpr float kBendZ = 140;        // where the opening straight ends
constexpr float kRoadHalfWidth = 6;  // the straight's edge, less a margin

// The lowest the car's up axis (world y) comes while a wheel touches the road, holding the gas
// and, from steerFromZ on, a steering key (none when steer is 0).
float LowestUp(const trackfile::TrackData& track, const CarDefinition& definition, int steer,
               float steerFromZ) {
    PhysicsWorld world;  // outlives the engine, which tears its objects down through it
    DriveControlsPhase driving;
    Engine engine;
    engine.AddSystem(&world);
    engine.AddSystem(&driving);
    TweenManager tweens;
    Time::SetTargetFrameRate(50);  // one physics step a frame
    GameObject* built = nullptr;
    testing::BuildTrackWithCar(track, definition, built);
    GameObject& car = *built;
    auto& controller = *car.GetComponent<VehicleController>();
    DriveInputState keys;
    keys.up = true;
    MobileInputs::SetDevice(&keys);
    float lowest = 1;
    for (int step = 0; step < 50 * 20; ++step) {
        const Vec3 p = car.transform().position();
        if (p.z > kBendZ || std::fabs(p.x) > kRoadHalfWidth) break;
        keys.right = steer > 0 && p.z > steerFromZ;
        keys.left = steer < 0 && p.z > steerFromZ;
        engine.Frame();
        if (controller.anyWheelGrounded()) lowest = std::min(lowest, car.transform().up().y);
    }
    MobileInputs::SetDevice(nullptr);
    EXPECT_GT(car.transform().position().z, 100) << "the run reaches the humps";
    return lowest;
}

TEST(FullThrottle, EveryCarTakesLevelOnesHumpsOnItsWheels) {
    const auto loaded = trackfile::LoadTrackFile(trackfile::TrackPath(1));
    ASSERT_TRUE(loaded) << loaded.error;
    std::vector<CarDefinition> cars;
    std::string error;
    ASSERT_TRUE(LoadCarDefinitions(CarsFolder(), cars, error)) << error;
    struct Case {
        int steer;
        float fromZ;
    };
    // No steering; a key held from the foot, the crest and the far side of the hump.
    const Case cases[] = {{0, 0}, {1, 70}, {-1, 70}, {1, 100}, {-1, 100}, {1, 115}, {-1, 115}};
    for (const CarDefinition& car : cars)
        for (const Case& c : cases) {
            SCOPED_TRACE(car.name + " steer " + std::to_string(c.steer) + " from z " +
                         std::to_string(c.fromZ));
            EXPECT_GT(LowestUp(*loaded.track, car, c.steer, c.fromZ), 0.8f);
        }
}

}  // namespace
}  // namespace sky

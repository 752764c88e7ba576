// A player with the keys only: each key is all-or-nothing, pressed when the road ahead asks for
// it. With the keys' steering, such a player brings every car through level 1 to the finish.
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

// Drives every loaded car definition through level 1 in a headless engine, using four on/off
// inputs. The component here counts "Player" colliders entering a trigger; one sits on the finish
// and one on each failure object. Every frame the test works out the keys from the car's pose and
// speed against the centre line, steps the engine, then reads the counters. A run ends at the
// first finish entry, at a fall, or after 90 simulated seconds.
class Entries : public Component {
    SKY_COMPONENT(Entries)
  public:
    int count = 0;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("Player")) ++count;
    }
};

const ClassInfo& Entries::StaticInfo() {
    static const ClassInfo info = Describe<Entries>("Entries");
    return info;
}

struct Point {
    Vec3 position;
    float kmh;
};

// The keys for this moment: steer toward a point ahead on the centre line, hold its speed.
DriveInputState Keys(const std::vector<Point>& line, const Transform& car, float kmh) {
    std::size_t nearest = 0;
    float best = 1e30f;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const float d = (line[i].position - car.position()).Length();
        if (d < best) best = d, nearest = i;
    }
    // Looks 8 m ahead plus half a second of travel: at 72 km/h (20 m/s) that is 8 + 10 = 18 m, so
    // a faster car begins to turn earlier.
    const float ahead = 8 + kmh / 3.6f * 0.5f;
    std::size_t target = nearest;
    // The search starts at the nearest point and only moves forward, so the aim never falls behind
    // the car's place on the line. Near the end it stops at the last point, however close that is.
    while (target + 1 < line.size() && (line[target].position - car.position()).Length() < ahead)
        ++target;
    const Vec3 to = line[target].position - car.position();
    const Vec3 fwd = car.forward();
    // The cross product's y gives the side and the dot product the forward part, so atan2 covers
    // the full circle, even a target behind the car; 57.3 turns radians into degrees.
    const float angle = std::atan2(Cross(fwd, to).y, Dot(fwd, to)) * 57.3f;  // + right
    const float want = line[nearest].kmh;
    DriveInputState keys;
    // Within 2 degrees either side neither steering key is held, which keeps all-or-nothing
    // steering from flicking left and right on a straight.
    keys.right = angle > 2;
    keys.left = angle < -2;
    // Between the two limits the car coasts: for a wanted 100 km/h it accelerates below 98 and
    // brakes above 108.
    keys.up = kmh < want - 2;
    keys.down = kmh > want + 8;
    return keys;
}

TEST(KeyPilot, EveryCarClearsLevelOneWithTheKeys) {
    const auto loaded = trackfile::LoadTrackFile(trackfile::TrackPath(1));
    ASSERT_TRUE(loaded) << loaded.error;
    const trackfile::TrackData& track = *loaded.track;
    std::vector<Point> line;
    for (const auto& p : track.centreLine)
        line.push_back({{p.position[0], p.position[1], p.position[2]}, p.speedKmh});
    std::vector<CarDefinition> cars;
    std::string error;
    ASSERT_TRUE(LoadCarDefinitions(CarsFolder(), cars, error)) << error;
    for (const CarDefinition& definition : cars) {
        SCOPED_TRACE(definition.name);
        PhysicsWorld world;  // outlives the engine, which tears its objects down through it
        DriveControlsPhase driving;
        Engine engine;
        engine.AddSystem(&world);
        engine.AddSystem(&driving);
        TweenManager tweens;
        Time::SetTargetFrameRate(50);  // one physics step a frame
        GameObject* carObject = nullptr;
        BuiltTrack built = testing::BuildTrackWithCar(track, definition, carObject);
        GameObject& car = *carObject;
        auto& finish = built.finish->AddComponent<Entries>();
        std::vector<Entries*> falls;
        for (GameObject* f : built.failures) falls.push_back(&f->AddComponent<Entries>());
        auto& controller = *car.GetComponent<VehicleController>();
        DriveInputState keys;
        // The device is registered once by address, so the loop below feeds new input by
        // overwriting this same object.
        MobileInputs::SetDevice(&keys);
        float seconds = 0;
        bool fell = false;
        for (; seconds < 90 && finish.count == 0 && !fell; seconds += Time::kFixedStep) {
            keys = Keys(line, car.transform(), controller.forwardSpeed());
            engine.Frame();
            for (const Entries* f : falls) fell = fell || f->count > 0;
        }
        // Cleared before the keys go out of scope at the end of this car's turn, so no pointer to
        // a dead local remains.
        MobileInputs::SetDevice(nullptr);
        EXPECT_FALSE(fell);
        EXPECT_EQ(finish.count, 1) << "at " << car.transform().position().x << " "
                                   << car.transform().position().z << " after " << seconds << " s";
    }
}

}  // namespace
}  // namespace sky

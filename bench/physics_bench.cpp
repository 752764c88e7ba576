// Physics and vehicle speed: one step with a car on a track of ~300 boxes, a whole driven run,
// and switching a track's bodies on.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/vehicle.h"

namespace sky {
namespace {

// The list is read on the first call only, and later calls return the same definition. A failed
// load or an empty list aborts the whole program, so callers need no check.
const CarDefinition& FirstCar() {
    static const CarDefinition car = [] {
        std::vector<CarDefinition> cars;
        std::string error;
        if (!LoadCarDefinitions(CarsFolder(), cars, error) || cars.empty()) std::abort();
        return cars[0];
    }();
    return car;
}

// Position and rotation are relative to the parent, and the size goes to the collider rather than
// to the object's scale.
GameObject& Box(GameObject& parent, Vec3 at, Vec3 size, Quat rotation = {}, bool trigger = false) {
    GameObject& o = GameObject::Create("Piece", &parent);
    o.transform().SetLocalPosition(at);
    o.transform().SetLocalRotation(rotation);
    auto& box = o.AddComponent<BoxCollider>();
    box.size = size;
    box.isTrigger = trigger;
    return o;
}

// A road of 240 slabs with kerbs every fifth slab, railings and a few trigger volumes: 300 boxes.
GameObject& TrackOf300Boxes() {
    GameObject& track = GameObject::Create("Track");
    for (int i = 0; i < 240; ++i) {
        const float z = static_cast<float>(i) * 5;
        const float wobble = 0.02f * std::sin(static_cast<float>(i) * 0.3f);
        // Centred at -0.3 and 0.6 thick, a slab has its top at height 0. It is 5.2 long with
        // centres 5 apart, so neighbours overlap by 0.2 and the tiny tilt opens no gap.
        Box(track, {0, -0.3f, z}, {9, 0.6f, 5.2f}, Quat::Euler({wobble, 0, 0}));
        if (i % 5 == 0) Box(track, {4.3f, 0.05f, z}, {0.4f, 0.1f, 5}, {});
    }
    for (int i = 0; i < 8; ++i)
        Box(track, {0, 2, 150.0f * static_cast<float>(i)}, {9, 4, 1}, {}, true);
    return track;
}

void BM_PhysicsStepCarOnTrack(benchmark::State& state) {
    // Declared before the engine that is given its address, so the world is destroyed after it.
    PhysicsWorld world;
    Engine engine;
    engine.AddSystem(&world);
    GameObject& track = TrackOf300Boxes();
    (void)track;
    auto& car = *BuildCar(FirstCar()).GetComponent<VehicleController>();
    auto& rb = *car.gameObject().GetComponent<Rigidbody>();
    car.transform().SetPosition({0, 0.4f, 5});
    car.inputs->SetDriverInput(1, 0, 0);
    for (int i = 0; i < 100; ++i) world.PhysicsStep(Time::kFixedStep);  // up to speed
    int steps = 0;
    for (auto _ : state) {
        car.inputs->SetDriverInput(1, 0, 0.15f * std::sin(static_cast<float>(steps++) * 0.05f));
        world.PhysicsStep(Time::kFixedStep);
        // The last slab is centred on z = 1195, so going back at 1100 leaves road ahead of the car
        // for as many iterations as the benchmark asks for.
        if (rb.position().z > 1100) rb.SetPose({0, 0.4f, 5}, Quat{});  // back to the start
    }
    state.counters["boxes"] = static_cast<double>(world.objectCount() - 1);
}
BENCHMARK(BM_PhysicsStepCarOnTrack)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reference driver takes car 1 along a 1.2 km road with curves until it reaches the end.
void BM_DrivenRun(benchmark::State& state) {
    double simulated = 0;
    for (auto _ : state) {
        // World, road and car are built afresh for each run, so their construction is part of the
        // measured time.
        PhysicsWorld world;
        Engine engine;
        engine.AddSystem(&world);
        GameObject& track = GameObject::Create("Track");
        std::vector<PathPoint> path;
        Vec3 p{0, 0, -10};
        float heading = 0;
        path.push_back({p, 90});
        for (int i = 0; i < 300; ++i) {
            // The heading is in degrees. Its increments add up to about 7 * (1 - cos(0.05 * i)),
            // so it sways between 0 and roughly 14.
            heading += 0.35f * std::sin(static_cast<float>(i) * 0.05f);  // gentle S bends
            const float rad = heading * 3.14159265f / 180;
            const Vec3 next = p + Vec3{std::sin(rad), 0, std::cos(rad)} * 4;
            const Vec3 mid = (p + next) * 0.5f;
            // Pieces are 4.6 long for steps of 4; the 0.3 extra at each end covers the joints
            // where the heading changes.
            Box(track, {mid.x, -0.3f, mid.z}, {9, 0.6f, 4.6f}, Quat::Euler({0, heading, 0}));
            p = next;
            path.push_back({p, 90});
        }
        auto& car = *BuildCar(FirstCar()).GetComponent<VehicleController>();
        car.transform().SetPosition({0, 0.4f, -8});
        auto& driver = car.gameObject().AddComponent<ReferenceDriver>();
        driver.path = path;
        int steps = 0;
        // The cap is 6000 steps, 120 simulated seconds at 50 steps a second, so a stuck driver
        // cannot loop forever. At the path's 90 km/h the 1.2 km takes about 48 seconds.
        while (!driver.reachedEnd() && steps < 50 * 120) {
            driver.Drive();
            world.PhysicsStep(Time::kFixedStep);
            ++steps;
        }
        if (!driver.reachedEnd()) state.SkipWithError("the driver did not reach the end");
        simulated += steps * Time::kFixedStep;
    }
    // The rate divides the simulated seconds by elapsed time, which UseRealTime makes wall time:
    // 48 simulated seconds in 0.5 real ones reads 96.
    state.counters["sim_s_per_wall_s"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrivenRun)->Unit(benchmark::kMillisecond)->UseRealTime();

// Switching a track of 300 boxes on and bringing its bodies into the world.
void BM_ActivateTrackBodies(benchmark::State& state) {
    PhysicsWorld world;
    Engine engine;
    engine.AddSystem(&world);
    GameObject& track = TrackOf300Boxes();
    // Starting switched off gives the first timed pass the same off-to-on change as the later
    // ones.
    track.SetActive(false);
    for (auto _ : state) {
        track.SetActive(true);
        world.Sync();
        state.PauseTiming();
        track.SetActive(false);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ActivateTrackBodies)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sky

// skyway-drivetable: the reference driver on every track with every car, one row per run:
// cleared or not, time, air time and falls.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween_manager.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/track_builder.h"
#include "scenes/track_file.h"

namespace sky {
namespace {

// Counts the car's entries into the volume it sits on.
class CarEntries : public Component {
    SKY_COMPONENT(CarEntries)
  public:
    int count = 0;
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().CompareTag("Player")) ++count;
    }
};

const ClassInfo& CarEntries::StaticInfo() {
    static const ClassInfo info = Describe<CarEntries>("CarEntries");
    return info;
}

struct RunResult {
    bool cleared = false;
    float seconds = 0;
    float airSeconds = 0;
    int falls = 0;
    const char* why = "";
};

Vec3 V(const trackfile::Vec3& v) {
    return {v[0], v[1], v[2]};
}

RunResult Run(const trackfile::TrackData& track, const CarDefinition& carDef, float limit,
              bool trace) {
    PhysicsWorld world;  // outlives the engine, which tears its objects down through it
    DriveControlsPhase driving;
    Engine engine;
    engine.AddSystem(&world);
    engine.AddSystem(&driving);
    TweenManager tweens;
    Time::SetTargetFrameRate(50);  // one physics step a frame

    // The participants the props and the in-air aid reach; the controller's inAir stays false,
    // as no rule of the game sets it.
    GameObject& participants = GameObject::Create("Participants");
    participants.SetActive(false);
    auto& context = GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
    context.levelManager = &participants.AddComponent<LevelManager>();
    context.soundManager = &participants.AddComponent<SoundManager>();
    TrackBuildOptions options;
    options.context = &context;
    BuiltTrack built = BuildTrack(track, options);
    GameObject& car = BuildCar(carDef);
    car.transform().SetPosition(built.spawn->transform().position());
    car.transform().SetRotation(built.spawn->transform().rotation());
    AddCarAids(car, track.carAids, &context);
    auto& driver = car.AddComponent<ReferenceDriver>();
    for (const auto& p : track.centreLine) driver.path.push_back({V(p.position), p.speedKmh});
    auto& controller = *car.GetComponent<VehicleController>();
    auto& body = *car.GetComponent<Rigidbody>();

    auto& finish = built.finish->AddComponent<CarEntries>();
    std::vector<CarEntries*> failures, checkpoints;
    for (GameObject* f : built.failures) failures.push_back(&f->AddComponent<CarEntries>());
    for (GameObject* c : built.checkpoints) checkpoints.push_back(&c->AddComponent<CarEntries>());

    RunResult r;
    GameObject* revive = nullptr;
    int seenFalls = 0;
    while (r.seconds < limit) {
        engine.Frame();
        r.seconds += Time::kFixedStep;
        if (!controller.allWheelsGrounded()) r.airSeconds += Time::kFixedStep;
        if (trace && std::lround(r.seconds / Time::kFixedStep) % 10 == 0) {
            const Vec3 p = car.transform().position();
            std::printf(
                "  t %5.1f at %7.1f %6.1f %7.1f  speed %5.1f want %5.1f  off %4.1f seg %3d %s up "
                "%.2f\n",
                r.seconds, p.x, p.y, p.z, controller.forwardSpeed(), driver.targetSpeed(),
                driver.offset(), driver.segment(),
                controller.anyWheelGrounded() ? "ground" : "air   ", car.transform().up().y);
        }
        for (std::size_t i = 0; i < checkpoints.size(); ++i)
            if (checkpoints[i]->count > 0) revive = built.checkpoints[i]->child(0);
        int falls = 0;
        for (CarEntries* f : failures) falls += f->count;
        if (falls > seenFalls) {
            seenFalls = falls;
            ++r.falls;
            if (!revive) {
                r.why = "fell";
                return r;
            }
            body.SetPose(revive->transform().position(), revive->transform().rotation());
            body.SetKinematic(true);
            body.SetKinematic(false);
        }
        if (finish.count > 0) {
            r.cleared = true;
            return r;
        }
    }
    r.why = "timeout";
    return r;
}

}  // namespace
}  // namespace sky

int main(int argc, char** argv) {
    CLI::App app{"Runs the reference driver on every track with every car"};
    int onlyLevel = 0, onlyCar = 0;
    float limit = 300;
    bool trace = false;
    app.add_option("--level", onlyLevel, "only this level (1-60)")->check(CLI::Range(1, 60));
    app.add_option("--car", onlyCar, "only this car (1-7)")->check(CLI::Range(1, 7));
    app.add_option("--limit", limit, "simulated seconds before a run counts as stuck");
    app.add_flag("--trace", trace, "print the car's state every 0.2 s");
    CLI11_PARSE(app, argc, argv);

    std::vector<sky::CarDefinition> cars;
    std::string error;
    if (!sky::LoadCarDefinitions(sky::CarsFolder(), cars, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }
    std::printf("level car cleared time air falls\n");
    int runs = 0, cleared = 0;
    for (int level = 1; level <= sky::trackfile::kTrackCount; ++level) {
        if (onlyLevel && level != onlyLevel) continue;
        const auto loaded = sky::trackfile::LoadTrackFile(sky::trackfile::TrackPath(level));
        if (!loaded) {
            std::fprintf(stderr, "%s\n", loaded.error.c_str());
            return 2;
        }
        for (std::size_t c = 1; c <= cars.size(); ++c) {
            if (onlyCar && static_cast<int>(c) != onlyCar) continue;
            const sky::RunResult r = sky::Run(*loaded.track, cars[c - 1], limit, trace);
            ++runs;
            cleared += r.cleared;
            std::printf("%5d %3zu %-7s %6.1f %5.1f %5d %s\n", level, c, r.cleared ? "yes" : "NO",
                        r.seconds, r.airSeconds, r.falls, r.why);
            std::fflush(stdout);
        }
    }
    std::printf("%d of %d runs cleared\n", cleared, runs);
    return cleared == runs ? 0 : 1;
}

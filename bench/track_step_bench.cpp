// Physics on a campaign track as it grows: one step with car 1 driven along level 60, and along
// level 60 laid out side by side ten times over: ten times the pieces, with the copies' props (ten
// times the moving pieces too) or without them (the same moving pieces among ten times the static
// ones). Frames run through the engine, so the props sway, sink and turn as in play; the step
// alone is timed in BM_TrackPhysicsStep, the whole headless frame in BM_TrackFrame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/physics/physics.h"
#include "platform/tween/tween.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/track_builder.h"

namespace sky {
namespace {

constexpr int kLevel = 60;
// Sideways distance between copies: wider than any track, so that copies never touch.
constexpr float kCopySpacing = 1000;

trackfile::TrackData TrackWithCopies(int copies, bool copyProps) {
    const trackfile::ParseResult parsed = trackfile::LoadTrackFile(trackfile::TrackPath(kLevel));
    if (!parsed) std::abort();
    trackfile::TrackData out = *parsed.track;
    const std::vector<trackfile::Piece> pieces = out.pieces;
    for (int k = 1; k < copies; ++k) {
        const float dx = kCopySpacing * static_cast<float>(k);
        for (trackfile::Piece piece : pieces) {
            piece.id += "_" + std::to_string(k);
            piece.position[0] += dx;
            if (piece.prop.trigger) piece.prop.trigger->position[0] += dx;
            if (!copyProps) piece.prop = {};
            out.pieces.push_back(std::move(piece));
        }
    }
    return out;
}

const CarDefinition& FirstCar() {
    static const CarDefinition car = [] {
        std::vector<CarDefinition> cars;
        std::string error;
        if (!LoadCarDefinitions(CarsFolder(), cars, error) || cars.empty()) std::abort();
        return cars[0];
    }();
    return car;
}

// Stands in for the physics world in the frame, timing its steps.
class TimedPhysics : public EngineSystem {
  public:
    explicit TimedPhysics(PhysicsWorld& world) : world_(world) {}
    void PhysicsStep(float dt) override {
        const auto start = std::chrono::steady_clock::now();
        world_.PhysicsStep(dt);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    void ObjectDestroyed(GameObject& object) override { world_.ObjectDestroyed(object); }
    double seconds = 0;

  private:
    PhysicsWorld& world_;
};

// The track built, the car on its spawn point with the reference driver on the centre line.
class DrivenTrack {
  public:
    DrivenTrack(int copies, bool copyProps)
        : data_(TrackWithCopies(copies, copyProps)), timed_(world_) {
        engine_.AddSystem(&timed_);
        engine_.AddSystem(&driving_);
        tweens_ = std::make_unique<TweenManager>();
        track_ = BuildTrack(data_);
        car_ = BuildCar(FirstCar()).GetComponent<VehicleController>();
        body_ = car_->gameObject().GetComponent<Rigidbody>();
        driver_ = &car_->gameObject().AddComponent<ReferenceDriver>();
        for (const trackfile::CentrePoint& p : data_.centreLine)
            driver_->path.push_back({{p.position[0], p.position[1], p.position[2]}, p.speedKmh});
        Time::SetTargetFrameRate(50);  // one physics step a frame
        Restart();
        engine_.Frame();
    }

    // One frame; back to the start when the run is over.
    void Frame() {
        engine_.Frame();
        const Transform& spawn = track_.spawn->transform();
        if (driver_->reachedEnd() || body_->position().y < spawn.position().y - 30 ||
            ++steps_ > 3000)
            Restart();
    }

    TimedPhysics& physics() { return timed_; }
    int objects() const { return world_.objectCount(); }
    int pieces() const { return static_cast<int>(track_.pieces.size()); }

  private:
    void Restart() {
        const Transform& spawn = track_.spawn->transform();
        body_->SetPose(spawn.position(), spawn.rotation());
        body_->SetVelocity({});
        body_->SetAngularVelocity({});
        steps_ = 0;
    }

    trackfile::TrackData data_;
    PhysicsWorld world_;
    TimedPhysics timed_;
    DriveControlsPhase driving_;
    Engine engine_;
    std::unique_ptr<TweenManager> tweens_;
    BuiltTrack track_;
    VehicleController* car_ = nullptr;
    Rigidbody* body_ = nullptr;
    ReferenceDriver* driver_ = nullptr;
    int steps_ = 0;
};

void BM_TrackPhysicsStep(benchmark::State& state) {
    DrivenTrack track(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) {
        track.physics().seconds = 0;
        track.Frame();
        state.SetIterationTime(track.physics().seconds);
    }
    state.counters["pieces"] = track.pieces();
    state.counters["objects"] = track.objects();
}
BENCHMARK(BM_TrackPhysicsStep)
    ->ArgNames({"copies", "props"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({10, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

void BM_TrackFrame(benchmark::State& state) {
    DrivenTrack track(static_cast<int>(state.range(0)), state.range(1) != 0);
    for (auto _ : state) track.Frame();
    state.counters["pieces"] = track.pieces();
}
BENCHMARK(BM_TrackFrame)
    ->ArgNames({"copies", "props"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({10, 0})
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
}  // namespace sky

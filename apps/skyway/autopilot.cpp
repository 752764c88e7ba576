// Finding the gameplay scene's car and track, and attaching the reference driver to the car.
#include "autopilot.h"

#include "level/level.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/track_file.h"

namespace sky {

// Once a frame, BeginFrame looks for an active car that has no driver yet and, when the controls
// are showing, gives it a ReferenceDriver with the track's centre line. The path comes from
// PathFor, which keeps the last level's points in path_ so that a restart on the same track reads
// no file.
const std::vector<PathPoint>* Autopilot::PathFor(int level) {
    if (level == pathLevel_) return path_.empty() ? nullptr : &path_;
    // Recorded before loading, so a failed level is logged once and then answered with null until
    // another level is asked for.
    pathLevel_ = level;
    path_.clear();
    const trackfile::ParseResult data = trackfile::LoadTrackFile(trackfile::TrackPath(level));
    if (!data) {
        DevLog::Write("Autopilot: " + data.error);
        return nullptr;
    }
    for (const trackfile::CentrePoint& p : data.track->centreLine)
        path_.push_back({{p.position[0], p.position[1], p.position[2]}, p.speedKmh});
    return path_.empty() ? nullptr : &path_;
}

void Autopilot::BeginFrame() {
    LevelManager* level = LevelManager::instance;
    CarManager* cars = CarManager::instance;
    if (!level || !cars || !cars->currentVehicleController || level->Levels.empty()) return;
    // The player can drive only once the intro shows the controls; so can the driver.
    if (level->VehicleCanvas && !level->VehicleCanvas->activeInHierarchy()) return;
    GameObject& car = cars->currentVehicleController->gameObject();
    // The component itself marks a car as served; a new car object lacks it and is picked up
    // again.
    if (!car.activeInHierarchy() || car.GetComponent<ReferenceDriver>()) return;
    const int index = level->TrackIndexFor(level->CurrentLevel);
    if (index < 0 || index >= static_cast<int>(level->Levels.size())) return;
    const GameObject* track = level->Levels[static_cast<std::size_t>(index)];
    const auto* slot = track ? track->GetComponent<TrackSlot>() : nullptr;
    if (!slot) return;
    const std::vector<PathPoint>* path = PathFor(slot->level);
    if (!path) return;
    car.AddComponent<ReferenceDriver>().path = *path;
    ++attached_;
}

}  // namespace sky

// A track built headless for a car to drive, with the participants its props and aids reach.
#pragma once

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/core/core.h"
#include "platform/vehicle/vehicle.h"
#include "scenes/track_builder.h"
#include "scenes/track_file.h"

namespace sky::testing {

// Builds the track and the car at its start, with the track's car aids. Call inside an engine.
inline BuiltTrack BuildTrackWithCar(const trackfile::TrackData& track,
                                    const CarDefinition& definition, GameObject*& car) {
    GameObject& participants = GameObject::Create("Participants");
    participants.SetActive(false);
    auto& context = GameObject::Create("GameplayContext").AddComponent<GameplayContext>();
    context.levelManager = &participants.AddComponent<LevelManager>();
    context.soundManager = &participants.AddComponent<SoundManager>();
    TrackBuildOptions options;
    options.context = &context;
    BuiltTrack built = BuildTrack(track, options);
    car = &BuildCar(definition);
    car->transform().SetPosition(built.spawn->transform().position());
    car->transform().SetRotation(built.spawn->transform().rotation());
    AddCarAids(*car, track.carAids, &context);
    return built;
}

}  // namespace sky::testing

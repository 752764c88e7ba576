// Builds a track's objects from its file data: pieces with colliders, volumes, props and scenery.
#pragma once

#include <string>
#include <vector>

#include "platform/core/core.h"
#include "platform/render/material.h"
#include "scenes/track_file.h"

namespace sky {

class GameplayContext;

// Road pieces live on this layer, so that ray casts can look for the road alone.
inline constexpr int kTrackLayer = 8;

struct TrackBuildOptions {
    GameObject* parent = nullptr;
    std::string rootName = "Track";
    // Billboards face this camera; without one they get no LookAtCamera.
    GameObject* mainCamera = nullptr;
    // Handed to the props that reach the scene's participants.
    GameplayContext* context = nullptr;
};

// The built objects, for the gameplay set-up to hook its components onto.
struct BuiltTrack {
    GameObject* root = nullptr;
    GameObject* start = nullptr;
    GameObject* spawn = nullptr;           // child of start, at the car's start pose
    std::vector<GameObject*> pieces;       // in file order, gaps left out
    std::vector<GameObject*> triggers;     // prop trigger volumes
    std::vector<GameObject*> checkpoints;  // each with its revive point as first child
    GameObject* finish = nullptr;
    // Painted across the start platform and the finish piece, for the eye alone (no collider).
    GameObject* startLine = nullptr;
    GameObject* finishLine = nullptr;
    std::vector<GameObject*> failures;
    GameObject* sky = nullptr;
    Material* skyMaterial = nullptr;
    std::vector<GameObject*> billboards;
};

BuiltTrack BuildTrack(const trackfile::TrackData& track, const TrackBuildOptions& options = {});

// Puts the track's in-air aids on the player's car.
void AddCarAids(GameObject& car, const trackfile::CarAids& aids, GameplayContext* context);

}  // namespace sky

// What lies below and around an elevated track: a sea or plain far beneath it and islands or hills
// on it, in one still mesh per track whose colours and relief follow the chapter.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "scenes/track_file.h"

namespace sky {

struct WorldLook {
    Color ground;  // the sea or plain
    Color hill;    // slopes of islands and hills
    Color peak;    // their tops
    float height;  // tallest hill, metres above the ground
};
// The look of chapter 1..6 (others wrap round).
const WorldLook& WorldOfChapter(int chapter);

// The ground plane and the hills as one triangle list, in world space, wound outside as
// MeshShape's are; deterministic for a track. Ground sits below the lowest failure volume.
struct WorldMesh {
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    std::vector<Color> faceColors;  // one a triangle
};
WorldMesh BuildWorldMesh(const trackfile::TrackData& track);

// Adds the world under root as still, shadowless shapes: the ground and each colour of hill.
void BuildWorld(const trackfile::TrackData& track, GameObject& root);

}  // namespace sky

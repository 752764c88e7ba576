// Texture coordinates of a track piece's top surface, in the piece's own frame, by the mapping of
// its material: kerbs on the road's edges at any width, stripes running along it.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "scenes/track_file.h"

namespace sky::trackfile {

// A point of a box piece's top, given in the piece's frame (x across, z along its length), on road
// that ran `start` metres before the piece.
Vec2 BoxTopUv(const Piece& piece, sky::Vec3 local, float start = 0);

// The left and right edge of each of a strip piece's sections; v grows with the distance between
// the middles of consecutive sections, from `start` metres of road before the piece.
struct SectionUv {
    Vec2 left, right;
};
std::vector<SectionUv> StripTopUvs(const Piece& piece, float start = 0);

// Metres of road before each piece's start (one for each of the track's pieces), counted from the
// start platform's near end through the pieces in file order: where one ends the next begins, so
// that the stripes run on across the joint. A gap or an overlap between consecutive pieces counts
// along the later piece's direction.
std::vector<float> RoadStarts(const TrackData& track);

}  // namespace sky::trackfile

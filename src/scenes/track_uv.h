// Texture coordinates of a track piece's top surface, in the piece's own frame, by the mapping of
// its material: kerbs on the road's edges at any width, stripes running along it.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "scenes/track_file.h"

namespace sky::trackfile {

// A point of a box piece's top, given in the piece's frame (x across, z along its length).
Vec2 BoxTopUv(const Piece& piece, sky::Vec3 local);

// The left and right edge of each of a strip piece's sections; v grows with the distance between
// the middles of consecutive sections.
struct SectionUv {
    Vec2 left, right;
};
std::vector<SectionUv> StripTopUvs(const Piece& piece);

}  // namespace sky::trackfile

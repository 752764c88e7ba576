// Which surface material a track piece's top wears: the file's own choice, else its kind's.
#pragma once

#include "scenes/track_file.h"

namespace sky::trackfile {

// Moving pieces are metal plate, bridges that appear are wooden, gates are striped, ramps carry
// chevrons, and every other road is asphalt with kerbs and a centre line.
SurfaceMaterial DefaultMaterial(const Piece& piece);

// Start and finish lines are chequered unless the file names another material.
inline constexpr SurfaceMaterial kLineMaterial = SurfaceMaterial::Checker;

// The piece's "material" field when it has one, else its default.
SurfaceMaterial MaterialOf(const Piece& piece);

}  // namespace sky::trackfile

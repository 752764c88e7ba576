// The sky's mesh: a grid over the screen at the far plane. Each corner takes the colour of its
// direction through the view (kSkyVertex), so a grid of cells a few degrees wide draws the same
// gradient, clouds and glow as a dense dome round the eye, in far fewer and larger triangles: a
// software rasteriser pays for every triangle edge a pixel block straddles.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/sdl/gl_mesh.h"

namespace sky::gl {

// Below this height of its direction (the sine of the elevation) the sky is one plain colour,
// the horizon's darkened (kSkyVertex): the colour the view is cleared with, so that the cells
// wholly in it need not be drawn.
constexpr float kSkyPlainBelow = -0.34f;

struct SkyGridSize {
    int columns = 1, rows = 1;
};

// Cells about 2.5 degrees on a side for a view of this vertical field (degrees) and aspect.
SkyGridSize SkyGridFor(float fieldOfView, float aspect);

// The grid's corners in normalised device coordinates at the far plane, row by row from the
// bottom, and the triangles of the cells that show more than the plain colour: a cell is left
// out when all its corners look into the plain cap and away from the sun's wide glow.
// inverseViewRotProj undoes the camera's rotation and projection.
CpuMesh MakeSkyGrid(SkyGridSize size, const Mat4& inverseViewRotProj, Vec3 sunDir);

}  // namespace sky::gl

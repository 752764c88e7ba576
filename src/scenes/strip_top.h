// The drawn top of a strip piece. The wheels ride two triangles between each pair of sections,
// and the quad they make is seldom flat (banking) nor a parallelogram (curves): one texture
// coordinate per corner then bends lines along the road at the shared diagonal, and the two
// triangles' flat normals show the crease. The drawn top keeps those triangles' surface exactly
// but cuts each into smaller ones whose texture coordinates follow the quad's own bilinear shape
// (lines along and across the road stay straight through the diagonal) and whose normals turn
// smoothly from section to section.
#pragma once

#include <vector>

#include "platform/core/math.h"
#include "scenes/track_uv.h"

namespace sky {

struct StripTop {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uvs;
    std::vector<Vec3> normals;
    std::vector<int> triangles;  // wound as the slab's faces
};

// `corners` holds each section's left and right edge in turn; `uvs` holds the same sections'
// texture coordinates. Each of the wheels' triangles is cut into n x n smaller ones, n growing
// with how far its quad strays from a flat parallelogram, up to maxCuts.
StripTop BuildStripTop(const std::vector<Vec3>& corners,
                       const std::vector<trackfile::SectionUv>& uvs, int maxCuts);

// Where a point of a quad lies in the quad's own coordinates: (0, 0) at `a`, (1, 0) at `b`,
// (1, 1) at `c`, (0, 1) at `d`, for a convex quad of four points in a plane's coordinates.
Vec2 InverseBilinear(Vec2 p, Vec2 a, Vec2 b, Vec2 c, Vec2 d);

}  // namespace sky

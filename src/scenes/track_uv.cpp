// Top-surface texture coordinates of box and strip pieces.
#include "scenes/track_uv.h"

#include <cmath>

#include "scenes/track_material.h"

namespace sky::trackfile {

Vec2 BoxTopUv(const Piece& piece, sky::Vec3 local) {
    const SurfaceMaterialInfo& m = InfoOf(MaterialOf(piece));
    if (m.mapping == SurfaceMapping::Planar)
        return {local.x / m.tileLength, local.z / m.tileLength};
    const float width = piece.size[0] > 0 ? piece.size[0] : 1;
    return {local.x / width + 0.5f, (local.z + piece.size[2] / 2) / m.tileLength};
}

std::vector<SectionUv> StripTopUvs(const Piece& piece) {
    const SurfaceMaterialInfo& m = InfoOf(MaterialOf(piece));
    std::vector<SectionUv> out;
    float along = 0;
    for (std::size_t i = 0; i < piece.sections.size(); ++i) {
        const Section& s = piece.sections[i];
        if (m.mapping == SurfaceMapping::Planar) {
            out.push_back({{s.left[0] / m.tileLength, s.left[2] / m.tileLength},
                           {s.right[0] / m.tileLength, s.right[2] / m.tileLength}});
            continue;
        }
        if (i > 0) {
            const Section& p = piece.sections[i - 1];
            float d2 = 0;
            for (int k = 0; k < 3; ++k) {
                const float d = (s.left[k] + s.right[k] - p.left[k] - p.right[k]) / 2;
                d2 += d * d;
            }
            along += std::sqrt(d2);
        }
        out.push_back({{0, along / m.tileLength}, {1, along / m.tileLength}});
    }
    return out;
}

}  // namespace sky::trackfile

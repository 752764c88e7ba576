// Top-surface texture coordinates of box and strip pieces.
#include "scenes/track_uv.h"

#include <cmath>

#include "scenes/track_material.h"

namespace sky::trackfile {
namespace {

// Computes texture coordinates for the tops of track pieces and the metres of road that precede
// each piece. RoadStarts reduces each shaped piece to a RoadSpan in world space and chains the
// spans in file order; its results serve as the start argument of BoxTopUv and StripTopUvs. Those
// two work in the piece's own frame and choose by material: planar mapping divides local x and z
// by the tile length and ignores start, while the other mapping runs u across the road and takes v
// from AlongV.
sky::Vec3 V(const Vec3& v) {
    return {v[0], v[1], v[2]};
}

sky::Vec3 Middle(const Section& s) {
    return (V(s.left) + V(s.right)) * 0.5f;
}

// Where a piece's road begins and ends in the world, its direction at the beginning and its
// length along the middle.
struct RoadSpan {
    sky::Vec3 begin, end, direction;
    float length = 0;
};

RoadSpan BoxSpan(const Vec3& position, const Vec3& rotation, const Vec3& size) {
    const Quat q = Quat::Euler(V(rotation));
    const sky::Vec3 at = V(position);
    return {at + q * sky::Vec3{0, size[1] / 2, -size[2] / 2},
            at + q * sky::Vec3{0, size[1] / 2, size[2] / 2}, q * sky::Vec3{0, 0, 1}, size[2]};
}

RoadSpan StripSpan(const Piece& piece) {
    const Quat q = Quat::Euler(V(piece.rotation));
    const sky::Vec3 at = V(piece.position);
    RoadSpan span;
    const auto& s = piece.sections;
    if (s.empty()) return span;
    span.begin = at + q * Middle(s.front());
    span.end = at + q * Middle(s.back());
    // The heading on entry, not from begin to end, since a strip may bend; a lone section has no
    // heading, so the piece's own z axis stands in.
    span.direction =
        s.size() > 1 ? Normalized(q * (Middle(s[1]) - Middle(s[0]))) : q * sky::Vec3{0, 0, 1};
    // Chords between section middles, the same measure StripTopUvs uses for v, so the next piece's
    // start agrees with this strip's last v.
    for (std::size_t i = 1; i < s.size(); ++i)
        span.length += (Middle(s[i]) - Middle(s[i - 1])).Length();
    return span;
}

}  // namespace

Vec2 BoxTopUv(const Piece& piece, sky::Vec3 local, float start) {
    const SurfaceMaterialInfo& m = InfoOf(MaterialOf(piece));
    if (m.mapping == SurfaceMapping::Planar)
        return {local.x / m.tileLength, local.z / m.tileLength};
    const float width = piece.size[0] > 0 ? piece.size[0] : 1;
    // Local coordinates count from the box's centre: at width 8, x = -4 gives u = 0 and x = 4
    // gives u = 1, and half the length is added so that z counts from the near end.
    return {local.x / width + 0.5f, AlongV(start, local.z + piece.size[2] / 2, m.tileLength)};
}

std::vector<SectionUv> StripTopUvs(const Piece& piece, float start) {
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
        if (i > 0) along += (Middle(s) - Middle(piece.sections[i - 1])).Length();
        const float v = AlongV(start, along, m.tileLength);
        out.push_back({{0, v}, {1, v}});
    }
    return out;
}

std::vector<float> RoadStarts(const TrackData& track) {
    const Box& platform = track.start.platform;
    RoadSpan before = BoxSpan(platform.position, platform.rotation, platform.size);
    float end = before.length;
    std::vector<float> out;
    out.reserve(track.pieces.size());
    for (const Piece& piece : track.pieces) {
        if (piece.shape == ShapeKind::None) {
            // The placeholder keeps the result's indices equal to the pieces' indices; end and
            // before stay put, so the next shaped piece is measured from the last shaped one.
            out.push_back(0);
            continue;
        }
        const RoadSpan span = piece.shape == ShapeKind::Strip
                                  ? StripSpan(piece)
                                  : BoxSpan(piece.position, piece.rotation, piece.size);
        // If the road so far ends at 20 m and this piece begins 2 m further along its own
        // direction, start is 22; a 1 m overlap gives 19. An offset at right angles to the
        // direction adds nothing.
        const float start = end + Dot(span.begin - before.end, span.direction);
        out.push_back(start);
        end = start + span.length;
        before = span;
    }
    return out;
}

}  // namespace sky::trackfile

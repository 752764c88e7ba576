// Cutting a strip's top into triangles textured by each quad's bilinear coordinates.
#include "scenes/strip_top.h"

#include <algorithm>
#include <cmath>

namespace sky {
namespace {

// How upright a quad's normal must be for its texture to be laid in plan.
constexpr float kSeenFromAbove = 0.5f;
// How far (metres) a quad may stray from a flat parallelogram for each cut of its triangles.
constexpr float kDefectPerCut = 0.2f;

Vec2 Lerp(Vec2 a, Vec2 b, float t) {
    return a + (b - a) * t;
}

// The road's up at a section: square to the line across it and to the way the middle runs there.
Vec3 SectionNormal(const std::vector<Vec3>& corners, int section, int sections) {
    const auto middle = [&](int i) {
        return (corners[static_cast<std::size_t>(2 * i)] +
                corners[static_cast<std::size_t>(2 * i + 1)]) *
               0.5f;
    };
    const int before = std::max(section - 1, 0), after = std::min(section + 1, sections - 1);
    const Vec3 across = corners[static_cast<std::size_t>(2 * section + 1)] -
                        corners[static_cast<std::size_t>(2 * section)];
    Vec3 n = Normalized(Cross(middle(after) - middle(before), across));
    if (n.y < 0) n = -n;
    return n;
}

// One quad between sections: its corners, their place in a plane through the quad, and the
// texture coordinates and normals at its two sections.
class Quad {
  public:
    Quad(const Vec3 (&corner)[4], const trackfile::SectionUv& near, const trackfile::SectionUv& far,
         Vec3 nearNormal, Vec3 farNormal)
        : near_(near), far_(far), nearNormal_(nearNormal), farNormal_(farNormal) {
        // corner: left, right, far right, far left.
        // Seen from above, lines along the road are straight in plan; a quad that leans far over
        // (a twist) is seen square to itself instead. Either way a quad's edges stay straight,
        // so neighbours still meet.
        origin_ = corner[0];
        Vec3 view = Normalized(Cross(corner[3] - corner[1], corner[2] - corner[0]));
        if (std::abs(view.y) > kSeenFromAbove) view = {0, 1, 0};
        const Vec3 across = corner[1] + corner[2] - corner[0] - corner[3];
        e1_ = Normalized(across - view * Dot(across, view));
        e2_ = Cross(view, e1_);
        for (int k = 0; k < 4; ++k) flat_[k] = Flat(corner[k]);
    }

    // The bilinear coordinates (s across, t along) of a point of the quad.
    Vec2 At(Vec3 p) const {
        return InverseBilinear(Flat(p), flat_[0], flat_[1], flat_[2], flat_[3]);
    }

    Vec2 Uv(Vec2 st) const {
        return Lerp(Lerp(near_.left, near_.right, st.x), Lerp(far_.left, far_.right, st.x), st.y);
    }
    Vec3 Normal(Vec2 st) const { return Normalized(nearNormal_ * (1 - st.y) + farNormal_ * st.y); }

  private:
    Vec2 Flat(Vec3 p) const { return {Dot(p - origin_, e1_), Dot(p - origin_, e2_)}; }

    trackfile::SectionUv near_, far_;
    Vec3 nearNormal_, farNormal_;
    Vec3 origin_, e1_, e2_;
    Vec2 flat_[4];
};

// Cuts triangle (a, b, c) into cuts x cuts, each keeping the winding of the whole.
void CutTriangle(const Quad& quad, Vec3 a, Vec3 b, Vec3 c, int cuts, StripTop& out) {
    const int base = static_cast<int>(out.vertices.size());
    // Row i runs from a + (b - a) i / cuts towards c, with cuts - i + 1 points.
    const auto index = [&](int i, int j) { return base + i * (cuts + 1) - i * (i - 1) / 2 + j; };
    for (int i = 0; i <= cuts; ++i)
        for (int j = 0; i + j <= cuts; ++j) {
            const float fi = static_cast<float>(i) / static_cast<float>(cuts);
            const float fj = static_cast<float>(j) / static_cast<float>(cuts);
            const Vec3 p = a + (b - a) * fi + (c - a) * fj;
            const Vec2 st = quad.At(p);
            out.vertices.push_back(p);
            out.uvs.push_back(quad.Uv(st));
            out.normals.push_back(quad.Normal(st));
        }
    for (int i = 0; i < cuts; ++i)
        for (int j = 0; i + j < cuts; ++j) {
            out.triangles.insert(out.triangles.end(),
                                 {index(i, j), index(i + 1, j), index(i, j + 1)});
            if (i + j + 1 < cuts)
                out.triangles.insert(out.triangles.end(),
                                     {index(i + 1, j), index(i + 1, j + 1), index(i, j + 1)});
        }
}

}  // namespace

Vec2 InverseBilinear(Vec2 p, Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    // In doubles, and by the form of the quadratic's roots that does not cancel: near
    // parallelograms the square term all but vanishes.
    struct D2 {
        double x, y;
    };
    const auto sub = [](D2 u, D2 w) { return D2{u.x - w.x, u.y - w.y}; };
    const auto cross = [](D2 u, D2 w) { return u.x * w.y - u.y * w.x; };
    const D2 pa{p.x, p.y}, aa{a.x, a.y}, ba{b.x, b.y}, ca{c.x, c.y}, da{d.x, d.y};
    const D2 e = sub(ba, aa), f = sub(da, aa), h = sub(pa, aa);
    const D2 g{aa.x - ba.x + ca.x - da.x, aa.y - ba.y + ca.y - da.y};
    const double k2 = cross(g, f), k1 = cross(e, f) + cross(h, g), k0 = cross(h, e);
    const double w = std::sqrt(std::max(k1 * k1 - 4 * k0 * k2, 0.0));
    const double q = -0.5 * (k1 + std::copysign(w, k1));
    // The root on the quad; the other lies beyond where its sides meet (or at infinity).
    const double t1 = q != 0 ? k0 / q : 0, t2 = k2 != 0 ? q / k2 : 1e30;
    const auto outside = [](double x) { return std::max({-x, x - 1, 0.0}); };
    const double t = outside(t1) <= outside(t2) ? t1 : t2;
    const D2 row{e.x + g.x * t, e.y + g.y * t};
    const D2 rest{h.x - f.x * t, h.y - f.y * t};
    const double s = (rest.x * row.x + rest.y * row.y) / (row.x * row.x + row.y * row.y);
    return {static_cast<float>(s), static_cast<float>(t)};
}

StripTop BuildStripTop(const std::vector<Vec3>& corners,
                       const std::vector<trackfile::SectionUv>& uvs, int maxCuts) {
    StripTop out;
    const int sections = static_cast<int>(uvs.size());
    for (int i = 0; i + 1 < sections; ++i) {
        const auto at = [&](int k) { return corners[static_cast<std::size_t>(k)]; };
        const Vec3 l = at(2 * i), r = at(2 * i + 1), l2 = at(2 * i + 2), r2 = at(2 * i + 3);
        const Vec3 quadCorners[4] = {l, r, r2, l2};
        const Quad quad(quadCorners, uvs[static_cast<std::size_t>(i)],
                        uvs[static_cast<std::size_t>(i) + 1], SectionNormal(corners, i, sections),
                        SectionNormal(corners, i + 1, sections));
        // A flat parallelogram needs no cuts: one coordinate per corner lays it exactly.
        const float defect = (l + r2 - r - l2).Length();
        const int cuts =
            std::clamp(static_cast<int>(std::ceil(defect / kDefectPerCut)), 1, maxCuts);
        // The wheels' triangles (l, l2, r) and (r, l2, r2), same corners and winding.
        CutTriangle(quad, l, l2, r, cuts, out);
        CutTriangle(quad, r2, r, l2, cuts, out);
    }
    return out;
}

}  // namespace sky

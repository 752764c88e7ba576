// The drawn top of a strip: the wheels' surface kept, lines along the road straight inside each
// quad, no seam in texture or shading where the small triangles meet.
#include "scenes/strip_top.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace sky {
namespace {

float Cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

TEST(StripTop, InverseBilinearFindsThePointsOfAQuad) {
    struct Case {
        const char* name;
        Vec2 a, b, c, d;
    };
    const Case cases[] = {
        {"square", {0, 0}, {1, 0}, {1, 1}, {0, 1}},
        {"curve's trapezoid", {-4.5f, 0}, {4.5f, 0}, {4.58f, 2.05f}, {-4.37f, 2.83f}},
        {"parallelogram", {0, 0}, {9, 0}, {11, 3}, {2, 3}},
        {"kite-like", {0, 0}, {6, 1}, {5, 5}, {-1, 3}},
    };
    for (const Case& q : cases)
        for (float s : {0.0f, 0.1f, 0.5f, 0.93f, 1.0f})
            for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
                const Vec2 p = (q.a * ((1 - s) * (1 - t))) + (q.b * (s * (1 - t))) +
                               (q.c * (s * t)) + (q.d * ((1 - s) * t));
                const Vec2 st = InverseBilinear(p, q.a, q.b, q.c, q.d);
                EXPECT_NEAR(st.x, s, 1e-4f) << q.name << " s " << s << " t " << t;
                EXPECT_NEAR(st.y, t, 1e-4f) << q.name << " s " << s << " t " << t;
            }
}

// The first sections of level 1's banked right turn: quads that neither lie flat nor are
// parallelograms.
const std::vector<Vec3> kCorners = {{-4.5f, 0, 0},
                                    {4.5f, 0, 0},
                                    {-4.369f, 0.262f, 2.832f},
                                    {4.582f, -0.262f, 2.049f},
                                    {-3.966f, 0.605f, 5.636f},
                                    {4.817f, -0.605f, 4.088f},
                                    {-3.35f, 0.626f, 8.4f},
                                    {5.258f, -0.626f, 6.094f}};

std::vector<trackfile::SectionUv> Uvs() {
    std::vector<trackfile::SectionUv> uvs;
    float along = 0;
    for (std::size_t i = 0; i < kCorners.size(); i += 2) {
        if (i > 0)
            along +=
                ((kCorners[i] + kCorners[i + 1]) - (kCorners[i - 2] + kCorners[i - 1])).Length() /
                2;
        uvs.push_back({{0, along / 8}, {1, along / 8}});
    }
    return uvs;
}

// The farthest, in plan, that the line u = `u` strays inside the quads from the straight line
// between its points on the quad's two sections.
float StripeBend(const StripTop& top, float u) {
    float worst = 0;
    for (std::size_t i = 0; i + 2 < top.triangles.size(); i += 3) {
        for (int e = 0; e < 3; ++e) {
            const auto a = static_cast<std::size_t>(top.triangles[i + e]);
            const auto b = static_cast<std::size_t>(top.triangles[i + (e + 1) % 3]);
            const float ua = top.uvs[a].x, ub = top.uvs[b].x;
            if ((ua - u) * (ub - u) > 0 || ua == ub) continue;
            const float f = (u - ua) / (ub - ua);
            const Vec3 p = top.vertices[a] + (top.vertices[b] - top.vertices[a]) * f;
            const float v = top.uvs[a].y + (top.uvs[b].y - top.uvs[a].y) * f;
            // The quad this crossing lies in, by its v between the sections'.
            const std::vector<trackfile::SectionUv> uvs = Uvs();
            std::size_t q = 0;
            while (q + 2 < uvs.size() && v > uvs[q + 1].left.y) ++q;
            const Vec3 from = kCorners[2 * q] + (kCorners[2 * q + 1] - kCorners[2 * q]) * u;
            const Vec3 to = kCorners[2 * q + 2] + (kCorners[2 * q + 3] - kCorners[2 * q + 2]) * u;
            const Vec2 dir{to.x - from.x, to.z - from.z};
            const Vec2 off{p.x - from.x, p.z - from.z};
            worst = std::max(worst,
                             std::abs(Cross2(dir, off)) / std::sqrt(Cross2(dir, {-dir.y, dir.x})));
        }
    }
    return worst;
}

TEST(StripTop, LinesAlongTheRoadStayStraightInsideBankedQuads) {
    // One cut: the wheels' triangles with a coordinate per corner, which bends the kerbs' lines.
    const StripTop corners = BuildStripTop(kCorners, Uvs(), 1);
    const StripTop cut = BuildStripTop(kCorners, Uvs(), 4);
    for (float u : {0.08f, 0.5f, 0.92f}) {
        const float before = StripeBend(corners, u), after = StripeBend(cut, u);
        // Metres, in plan: from a few millimetres to below one and a half.
        EXPECT_GT(before, 0.004f) << "u " << u;
        EXPECT_LT(after, 0.0015f) << "u " << u;
    }
}

TEST(StripTop, KeepsTheWheelsSurfaceWithoutSeams) {
    const StripTop top = BuildStripTop(kCorners, Uvs(), 4);
    ASSERT_EQ(top.uvs.size(), top.vertices.size());
    ASSERT_EQ(top.normals.size(), top.vertices.size());
    // Every drawn triangle lies in one of the wheels' triangles, facing the same way.
    std::vector<std::array<Vec3, 3>> wheels;
    for (std::size_t i = 0; i + 3 < kCorners.size(); i += 2) {
        const Vec3 l = kCorners[i], r = kCorners[i + 1], l2 = kCorners[i + 2], r2 = kCorners[i + 3];
        wheels.push_back({l, l2, r});
        wheels.push_back({r, l2, r2});
    }
    for (std::size_t i = 0; i + 2 < top.triangles.size(); i += 3) {
        const Vec3 p[3] = {top.vertices[static_cast<std::size_t>(top.triangles[i])],
                           top.vertices[static_cast<std::size_t>(top.triangles[i + 1])],
                           top.vertices[static_cast<std::size_t>(top.triangles[i + 2])]};
        const Vec3 n = Normalized(Cross(p[1] - p[0], p[2] - p[0]));
        bool inOne = false;
        for (const auto& w : wheels) {
            const Vec3 wn = Normalized(Cross(w[1] - w[0], w[2] - w[0]));
            bool on = Dot(n, wn) > 0.9999f;
            for (const Vec3& q : p) on = on && std::abs(Dot(q - w[0], wn)) < 1e-4f;
            inOne = inOne || on;
        }
        EXPECT_TRUE(inOne) << "triangle " << i / 3;
    }
    // Where small triangles share a corner (the diagonals, the sections), they share its texture
    // coordinate and its normal; and the normals lean with the banking (down to the right).
    for (std::size_t a = 0; a < top.vertices.size(); ++a) {
        if ((top.vertices[a] - kCorners[2]).Length() < 1e-4f) {
            EXPECT_GT(top.normals[a].x, 0.03f);
        }
        for (std::size_t b = a + 1; b < top.vertices.size(); ++b) {
            if ((top.vertices[a] - top.vertices[b]).Length() > 1e-4f) continue;
            EXPECT_NEAR(top.uvs[a].x, top.uvs[b].x, 1e-4f);
            EXPECT_NEAR(top.uvs[a].y, top.uvs[b].y, 1e-4f);
            EXPECT_GT(Dot(top.normals[a], top.normals[b]), 0.99999f);
        }
    }
}

}  // namespace
}  // namespace sky

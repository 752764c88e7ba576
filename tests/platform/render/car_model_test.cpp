// Car models: closed, outward-wound meshes with unit normals, the slots a renderer needs, wheels
// where the car's definition puts them, and a silhouette of its own for every car.
#include "platform/render/car_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <tuple>

namespace sky {
namespace {

// Checks the car models built from the game's own car definitions, by geometry alone and without a
// renderer. The definitions are loaded and built once, and the tests share the result read-only.
// Small helpers turn index ranges into points and face normals; on top of them sit a mesh
// validator, a ray cast and a side-view rasteriser. In these coordinates x runs across the car, y
// up and z towards the front.
std::vector<CarDefinition> Cars() {
    std::vector<CarDefinition> cars;
    std::string error;
    EXPECT_TRUE(LoadCarDefinitions(CarsFolder(), cars, error)) << error;
    EXPECT_EQ(cars.size(), 7u);
    return cars;
}

struct Built {
    std::string name;
    CarDefinition car;
    CarModel model;
};

// The function-local static is built on the first call, so the expectations inside Cars() run
// once, within whichever test asks first.
const std::vector<Built>& Models() {
    static const std::vector<Built> models = [] {
        std::vector<Built> out;
        const auto cars = Cars();
        for (std::size_t i = 0; i < cars.size(); ++i) {
            // Car numbers start at 1 while the vector starts at 0, so cars[0] is built with the
            // style of car 1.
            const int number = static_cast<int>(i) + 1;
            out.push_back({cars[i].name, cars[i], BuildCarModel(cars[i], StyleOfCar(number))});
        }
        return out;
    }();
    return models;
}

// Takes a place in the index list, not a vertex number; a triangle's corners are at t, t + 1 and t
// + 2.
Vec3 Pos(const ModelMesh& m, std::uint32_t index) {
    return m.vertices[m.indices[index]].position;
}

// The direction follows the winding: swapping two corners of the triangle flips the normal.
Vec3 FaceNormal(const ModelMesh& m, std::uint32_t first) {
    const Vec3 a = Pos(m, first), b = Pos(m, first + 1), c = Pos(m, first + 2);
    return Normalized(Cross(b - a, c - a));
}

using Key = std::tuple<float, float, float>;
// Compares coordinates exactly, so triangles count as sharing a corner only if the builder gave
// both the very same floats.
Key K(Vec3 p) {
    return {p.x, p.y, p.z};
}

// Checks that hold for any mesh of the builder: ranges, indices, normals, closed outward solids.
void ExpectWellFormed(const ModelMesh& m) {
    ASSERT_FALSE(m.indices.empty());
    ASSERT_EQ(m.indices.size() % 3, 0u);
    // Stops before Pos could read past the vertices. A failed ASSERT leaves only this helper; the
    // calling test goes on.
    for (std::uint32_t i : m.indices) ASSERT_LT(i, m.vertices.size());
    for (const ModelVertex& v : m.vertices) EXPECT_NEAR(v.normal.Length(), 1.0f, 1e-4f);

    // Parts come in slot order and cover the indices exactly once.
    std::uint32_t next = 0;
    // Starting at -1 lets slot 0 come first. The strict rise also rules out a part listed twice.
    int lastPart = -1;
    for (const PartRange& r : m.parts) {
        EXPECT_GT(static_cast<int>(r.part), lastPart);
        lastPart = static_cast<int>(r.part);
        // Each range must begin where the last one ended, so a gap or an overlap fails here.
        EXPECT_EQ(r.indices.first, next);
        EXPECT_GT(r.indices.count, 0u);
        EXPECT_EQ(r.indices.count % 3, 0u);
        next += r.indices.count;
    }
    EXPECT_EQ(next, m.indices.size());

    // Solids must tile the same index list, again from 0 and without gaps.
    next = 0;
    for (const Solid& s : m.solids) {
        EXPECT_EQ(s.indices.first, next);
        next += s.indices.count;
        // Inside a single part.
        const auto inPart = std::count_if(m.parts.begin(), m.parts.end(), [&](const PartRange& r) {
            return s.indices.first >= r.indices.first &&
                   s.indices.first + s.indices.count <= r.indices.first + r.indices.count;
        });
        // A solid that straddles two parts lies wholly in neither and counts 0.
        EXPECT_EQ(inPart, 1);

        // Closed: every directed edge has its reverse as often (shared positions, not indices,
        // since flat faces do not share vertices).
        std::map<std::pair<Key, Key>, int> edges;
        double volume = 0;
        const std::uint32_t end = s.indices.first + s.indices.count;
        for (std::uint32_t t = s.indices.first; t < end; t += 3) {
            const Vec3 p[3] = {Pos(m, t), Pos(m, t + 1), Pos(m, t + 2)};
            EXPECT_GT(Cross(p[1] - p[0], p[2] - p[0]).Length(), 0) << "degenerate triangle";
            for (int k = 0; k < 3; ++k) {
                // An edge a to b adds 1 to (a, b) and takes 1 from (b, a). A neighbour that runs
                // along it from b to a does the opposite, and both entries return to 0. A missing
                // neighbour leaves 1 and -1; one wound the wrong way leaves 2 and -2.
                ++edges[{K(p[k]), K(p[(k + 1) % 3])}];
                --edges[{K(p[(k + 1) % 3]), K(p[k])}];
            }
            // Signed volume of the tetrahedron between the origin and this triangle; over a closed
            // solid the sum is its volume, positive when wound outward. Corners (1,0,0), (0,1,0),
            // (0,0,1) give 1/6, and swapping two of them gives -1/6.
            volume += Dot(p[0], Cross(p[1], p[2])) / 6;
            // Each corner's normal agrees with the face its winding gives.
            const Vec3 n = FaceNormal(m, t);
            // 0.999 allows about 2.5 degrees, so normals smoothed across a sharp edge would fail.
            for (int k = 0; k < 3; ++k)
                EXPECT_GT(Dot(m.vertices[m.indices[t + static_cast<std::uint32_t>(k)]].normal, n),
                          0.999f);
        }
        int open = 0;
        for (const auto& [edge, balance] : edges) open += balance != 0;
        EXPECT_EQ(open, 0) << "solid at index " << s.indices.first << " is not closed";
        EXPECT_GT(volume, 0) << "solid at index " << s.indices.first << " is wound inward";

        // A convex solid has every corner on or behind each of its faces' planes.
        if (!s.convex) continue;
        // n has unit length, so the dot product is the corner's distance in front of the face;
        // 1e-4 absorbs rounding.
        for (std::uint32_t t = s.indices.first; t < end; t += 3) {
            const Vec3 n = FaceNormal(m, t), a = Pos(m, t);
            for (std::uint32_t j = s.indices.first; j < end; ++j)
                ASSERT_LE(Dot(n, Pos(m, j) - a), 1e-4f)
                    << "convex solid at index " << s.indices.first << " bulges inward";
        }
    }
    EXPECT_EQ(next, m.indices.size());
}

TEST(CarModel, EveryCarsMeshesAreClosedOutwardAndWellFormed) {
    for (const Built& b : Models()) {
        SCOPED_TRACE(b.name);
        ExpectWellFormed(b.model.body);
        ExpectWellFormed(b.model.wheel);
    }
}

// Follows the indices, so a vertex appears once for each triangle corner that uses it. A part the
// mesh lacks gives an empty list.
std::vector<Vec3> PartPoints(const ModelMesh& m, CarPart part) {
    std::vector<Vec3> out;
    if (const PartRange* r = m.Find(part))
        for (std::uint32_t i = r->indices.first; i < r->indices.first + r->indices.count; ++i)
            out.push_back(Pos(m, i));
    return out;
}

// No points give 0 instead of a division by zero, which still fails a check for a mean above 0.
float MeanZ(const std::vector<Vec3>& points) {
    float z = 0;
    for (Vec3 p : points) z += p.z;
    return points.empty() ? 0 : z / static_cast<float>(points.size());
}

TEST(CarModel, BodyHasEverySlotWithLightsAtTheirEnds) {
    for (const Built& b : Models()) {
        SCOPED_TRACE(b.name);
        const ModelMesh& body = b.model.body;
        for (CarPart part : {CarPart::Paint, CarPart::Trim, CarPart::Glass, CarPart::Headlight,
                             CarPart::BrakeLight})
            EXPECT_NE(body.Find(part), nullptr) << ToString(part);
        EXPECT_EQ(body.Find(CarPart::Tyre), nullptr);
        const auto brake = PartPoints(body, CarPart::BrakeLight);
        // An empty list would pass this loop unseen; the slot check above is what proves the
        // lights exist.
        for (Vec3 p : brake) EXPECT_LT(p.z, b.car.tuning.rearAxle);
        EXPECT_GT(MeanZ(PartPoints(body, CarPart::Headlight)), 0);
        // Brake lights face backwards so that a follower sees them glow.
        const PartRange* r = body.Find(CarPart::BrakeLight);
        ASSERT_NE(r, nullptr);
        bool facesBack = false;
        // One triangle facing back is enough, since the other faces of a closed lamp must point
        // elsewhere.
        for (std::uint32_t t = r->indices.first; t < r->indices.first + r->indices.count; t += 3)
            facesBack |= FaceNormal(body, t).z < -0.99f;
        EXPECT_TRUE(facesBack);
    }
}

TEST(CarModel, WheelsSitWhereTheDefinitionPutsThemAndMatchItsSize) {
    for (const Built& b : Models()) {
        SCOPED_TRACE(b.name);
        const VehicleTuning& t = b.car.tuning;
        // The wheel centre hangs below the suspension's connection point by the rest length.
        const float y = t.connectionHeight - t.suspensionRestLength;
        const Vec3 want[4] = {{-t.halfTrack, y, t.frontAxle},
                              {t.halfTrack, y, t.frontAxle},
                              {-t.halfTrack, y, t.rearAxle},
                              {t.halfTrack, y, t.rearAxle}};
        for (int i = 0; i < 4; ++i) EXPECT_EQ(b.model.wheelCentres[i], want[i]) << i;

        const ModelMesh& wheel = b.model.wheel;
        ASSERT_NE(wheel.Find(CarPart::Tyre), nullptr);
        ASSERT_NE(wheel.Find(CarPart::Rim), nullptr);
        float radius = 0, lo = 1e9f, hi = -1e9f;
        for (Vec3 p : PartPoints(wheel, CarPart::Tyre)) {
            // The axle runs along x, so a point's distance from it is taken in y and z.
            radius = std::max(radius, std::hypot(p.y, p.z));
            lo = std::min(lo, p.x), hi = std::max(hi, p.x);
        }
        EXPECT_NEAR(radius, t.wheelRadius, 1e-4f);
        EXPECT_NEAR(hi - lo, t.wheelWidth, 1e-4f);
        // The two faces lie equally far from x = 0, so one mesh can serve both sides of the car.
        EXPECT_NEAR(hi + lo, 0, 1e-4f);
        // Rims show on both faces, inside the tyre's radius.
        float rimLo = 0, rimHi = 0;
        // Both limits start at 0, inside the tyre, so a rim that sticks out on one face only fails
        // one of the checks below.
        for (Vec3 p : PartPoints(wheel, CarPart::Rim)) {
            rimLo = std::min(rimLo, p.x), rimHi = std::max(rimHi, p.x);
            EXPECT_LT(std::hypot(p.y, p.z), t.wheelRadius);
        }
        EXPECT_GT(rimHi, hi);
        EXPECT_LT(rimLo, lo);
    }
}

// The first triangle a ray meets, as its part, or nothing.
std::optional<CarPart> FirstHit(const ModelMesh& m, Vec3 from, Vec3 dir) {
    float best = 1e30f;
    std::optional<CarPart> hit;
    for (const PartRange& r : m.parts) {
        for (std::uint32_t t = r.indices.first; t < r.indices.first + r.indices.count; t += 3) {
            // Solves from + d * dir = a + u * e1 + v * e2 for u, v and d.
            const Vec3 a = Pos(m, t), e1 = Pos(m, t + 1) - a, e2 = Pos(m, t + 2) - a;
            const Vec3 p = Cross(dir, e2);
            const float det = Dot(e1, p);
            // A determinant near 0 means the ray runs parallel to the triangle. Taking the
            // absolute value lets hits from either side count.
            if (std::abs(det) < 1e-12f) continue;
            const Vec3 s = from - a;
            const float u = Dot(s, p) / det;
            const Vec3 q = Cross(s, e1);
            const float v = Dot(dir, q) / det, d = Dot(e2, q) / det;
            // u and v place the point within the triangle, d <= 0 lies behind the start, and d >=
            // best is no nearer than the hit already held.
            if (u < 0 || v < 0 || u + v > 1 || d <= 0 || d >= best) continue;
            best = d;
            hit = r.part;
        }
    }
    return hit;
}

// The paint shop's colour reaches the panels one sees: the bonnet from above, the doors from the
// side.
TEST(CarModel, PaintCoversTheBonnetAndTheDoors) {
    for (const Built& b : Models()) {
        SCOPED_TRACE(b.name);
        const ModelMesh& body = b.model.body;
        const BodyPart* lower = nullptr;
        for (const BodyPart& p : b.car.body)
            if (p.name == "paint") {
                lower = &p;
                break;
            }
        ASSERT_NE(lower, nullptr);
        const float front = lower->center.z + lower->size.z / 2;
        const float y = lower->center.y;
        // Looks straight down at a point a quarter of the part's length behind its front end: with
        // centre 0 and length 4, front is 2 and the ray falls at z = 1. Glass or trim lying over
        // the paint there would be hit first and fail.
        EXPECT_EQ(FirstHit(body, {0, 10, front - 0.25f * lower->size.z}, {0, -1, 0}),
                  CarPart::Paint);
        // For side -1 the ray starts at x = -10 and travels towards +x; for side 1 it is mirrored.
        for (float side : {-1.0f, 1.0f})
            EXPECT_EQ(FirstHit(body, {side * 10, y, lower->center.z}, {-side, 0, 0}),
                      CarPart::Paint);
    }
}

// The side view of a body, scaled to its own bounding box, as a grid of covered cells.
std::vector<bool> Silhouette(const ModelMesh& m) {
    constexpr int kW = 64, kH = 24;
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    // Length and height are each stretched to fill the grid, so a car that is merely longer or
    // taller gains no difference from that.
    for (const ModelVertex& v : m.vertices) {
        lo = {std::min(lo.x, v.position.x), std::min(lo.y, v.position.y),
              std::min(lo.z, v.position.z)};
        hi = {std::max(hi.x, v.position.x), std::max(hi.y, v.position.y),
              std::max(hi.z, v.position.z)};
    }
    std::vector<bool> cells(kW * kH, false);
    for (std::uint32_t t = 0; t < m.indices.size(); t += 3) {
        const Vec3 a = Pos(m, t), b = Pos(m, t + 1), c = Pos(m, t + 2);
        // The sign tells on which side of the line from p to q a point lies in the side view; px
        // is a z coordinate and py a y.
        auto side = [](float px, float py, Vec3 p, Vec3 q) {
            return (q.z - p.z) * (py - p.y) - (q.y - p.y) * (px - p.z);
        };
        for (int j = 0; j < kH; ++j) {
            for (int i = 0; i < kW; ++i) {
                // Samples the middle of the cell: column 0 lies 0.5/64 of the way along the body.
                const float z = lo.z + (hi.z - lo.z) * (static_cast<float>(i) + 0.5f) / kW;
                const float y = lo.y + (hi.y - lo.y) * (static_cast<float>(j) + 0.5f) / kH;
                const float s1 = side(z, y, a, b), s2 = side(z, y, b, c), s3 = side(z, y, c, a);
                // Either sign counts as inside, because triangles on the car's two flanks appear
                // with opposite winding in the same view.
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0))
                    cells[static_cast<std::size_t>(j * kW + i)] = true;
            }
        }
    }
    return cells;
}

TEST(CarModel, EveryCarHasASilhouetteOfItsOwn) {
    const auto& models = Models();
    std::vector<std::vector<bool>> shapes;
    for (const Built& b : models) shapes.push_back(Silhouette(b.model.body));
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        for (std::size_t j = i + 1; j < shapes.size(); ++j) {
            int differ = 0;
            for (std::size_t k = 0; k < shapes[i].size(); ++k)
                differ += shapes[i][k] != shapes[j][k];
            // The grid has 64 * 24 = 1536 cells and the integer division gives 61, so two cars
            // must differ in at least 62 cells.
            EXPECT_GT(differ, static_cast<int>(shapes[i].size()) * 4 / 100)
                << models[i].name << " and " << models[j].name << " look alike from the side";
        }
    }
}

TEST(CarModel, StylesFollowTheGaragesNumberingAndMissingPaintPartsFallBackToTheCollider) {
    EXPECT_EQ(StyleOfCar(1), CarStyle::Sedan);
    EXPECT_EQ(StyleOfCar(7), CarStyle::Supercar);
    // 0 and 8 lie just outside the numbers 1 to 7 and fall back to the sedan.
    EXPECT_EQ(StyleOfCar(0), CarStyle::Sedan);
    EXPECT_EQ(StyleOfCar(8), CarStyle::Sedan);

    CarDefinition bare;  // no body parts at all
    const CarModel model = BuildCarModel(bare, CarStyle::Coupe);
    ExpectWellFormed(model.body);
    float top = -1e9f;
    for (const ModelVertex& v : model.body.vertices) top = std::max(top, v.position.y);
    // The body has only the collider to take its size from, so its highest vertex must lie above
    // the collider's centre, by less than colliderSize.y.
    EXPECT_GT(top, bare.colliderCenter.y);
    EXPECT_LT(top, bare.colliderCenter.y + bare.colliderSize.y);
}

}  // namespace
}  // namespace sky

// Car models from lofted cross-sections and thin panes: every piece is a closed solid with flat
// faces, turned outward by its signed volume, then sorted into the material slots.
#include "platform/render/car_model.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace sky {
namespace {

constexpr float kPi = 3.14159265f;

// How a style shapes the body; lengths are fractions of the lower body's size unless noted.
enum class Spoiler { None, Lip, RoofLip, Wing, HighWing };
enum class Roof { Plain, Rails, Rack, Scoop, BedAndRollBar };

struct Shape {
    float noseDrop;    // of the body's height, how far the nose's top falls
    float tailDrop;    // the same at the tail
    float noseLength;  // of the length, where the nose starts to fall
    float tailLength;  // the same at the tail
    float endLift;     // of the height, how far the ends' undersides rise
    float cabinTaper;  // roof width over cabin base width
    float windscreen;  // of the cabin's length, how far the roof's front sits back
    float rearWindow;  // the same at the rear
    float roofHeight;  // scale of the cabin's height
    Spoiler spoiler;
    Roof roof;
    float bumper;  // metres the bumpers stand out
};

Shape ShapeOf(CarStyle style) {
    // clang-format off
    //       nose   tail   nose   tail   end    cabin  wind-  rear   roof
    //       drop   drop   length length lift   taper  screen window height
    switch (style) {
        case CarStyle::Sedan:
            return {0.35f, 0.15f, 0.2f,  0.12f, 0.25f, 0.8f,  0.35f, 0.3f,  1.0f,
                    Spoiler::Lip, Roof::Plain, 0.05f};
        case CarStyle::Hatchback:
            return {0.3f,  0.05f, 0.18f, 0.05f, 0.25f, 0.84f, 0.3f,  0.08f, 1.0f,
                    Spoiler::RoofLip, Roof::Rails, 0.05f};
        case CarStyle::Offroad:
            return {0.12f, 0.05f, 0.1f,  0.06f, 0.35f, 0.9f,  0.18f, 0.06f, 1.05f,
                    Spoiler::None, Roof::Rack, 0.1f};
        case CarStyle::Coupe:
            return {0.45f, 0.2f,  0.22f, 0.1f,  0.25f, 0.78f, 0.38f, 0.5f,  0.95f,
                    Spoiler::Lip, Roof::Plain, 0.04f};
        case CarStyle::Pickup:
            return {0.15f, 0.08f, 0.12f, 0.05f, 0.3f,  0.88f, 0.22f, 0.05f, 1.0f,
                    Spoiler::None, Roof::BedAndRollBar, 0.09f};
        case CarStyle::Sports:
            return {0.6f,  0.25f, 0.3f,  0.1f,  0.2f,  0.74f, 0.45f, 0.4f,  1.15f,
                    Spoiler::Wing, Roof::Scoop, 0.03f};
        case CarStyle::Supercar:
            return {0.7f,  0.3f,  0.34f, 0.12f, 0.2f,  0.7f,  0.48f, 0.42f, 1.1f,
                    Spoiler::HighWing, Roof::Plain, 0.03f};
    }
    // clang-format on
    return ShapeOf(CarStyle::Sedan);
}

using Ring = std::vector<Vec3>;

struct Tri {
    std::array<Vec3, 3> p;
    CarPart part;
    int solid;
};

// Newell's normal of a polygon, not normalised.
Vec3 PolygonNormal(const Ring& poly) {
    Vec3 n{};
    for (std::size_t i = 0; i < poly.size(); ++i) {
        const Vec3 a = poly[i], b = poly[(i + 1) % poly.size()];
        n += Vec3{(a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y)};
    }
    return n;
}

// A face's normal turned to the side that hint points to.
Vec3 Outward(const Ring& face, Vec3 hint) {
    const Vec3 n = PolygonNormal(face);
    return Dot(n, hint) < 0 ? n * -1.0f : n;
}

Vec3 Centroid(const Ring& poly) {
    Vec3 c{};
    for (Vec3 p : poly) c += p;
    return c * (1.0f / static_cast<float>(poly.size()));
}

class Builder {
  public:
    // A closed solid from two or more rings of equal size (each a convex polygon), their
    // neighbours joined by quads and the two end rings capped.
    void Loft(const std::vector<Ring>& rings, CarPart part, bool convex) {
        const int solid = BeginSolid(convex);
        const std::size_t n = rings[0].size();
        for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t j = (i + 1) % n;
                Quad(rings[r][i], rings[r][j], rings[r + 1][j], rings[r + 1][i], part, solid);
            }
        }
        // The caps run against their neighbouring quads' edges.
        Ring front = rings.front();
        std::reverse(front.begin(), front.end());
        Fan(front, part, solid);
        Fan(rings.back(), part, solid);
        EndSolid(solid);
    }

    // A hexahedron from its bottom face's four corners and its top face's, in the same order.
    void Hexa(const Ring& bottom, const Ring& top, CarPart part) {
        Loft({bottom, top}, part, true);
    }

    void Box(Vec3 centre, Vec3 size, CarPart part) {
        const Vec3 h = size * 0.5f;
        auto corner = [&](float sx, float sy, float sz) {
            return centre + Vec3{sx * h.x, sy * h.y, sz * h.z};
        };
        Hexa({corner(-1, -1, -1), corner(1, -1, -1), corner(1, -1, 1), corner(-1, -1, 1)},
             {corner(-1, 1, -1), corner(1, 1, -1), corner(1, 1, 1), corner(-1, 1, 1)}, part);
    }

    // A thin pane on a planar face of another solid: the face shrunk towards its middle by
    // inset (0..1), lifted off it by gap and as thick as thickness, along outward.
    void Pane(const Ring& face, Vec3 outward, float inset, float gap, float thickness,
              CarPart part) {
        const Vec3 c = Centroid(face);
        const Vec3 n = Normalized(outward);
        Ring inner, outer;
        for (Vec3 p : face) {
            const Vec3 q = Lerp(p, c, inset);
            inner.push_back(q + n * gap);
            outer.push_back(q + n * (gap + thickness));
        }
        Loft({inner, outer}, part, true);
    }

    // A cylinder along x from x0 to x1 given as radii at positions: a convex lathe.
    void Lathe(const std::vector<std::pair<float, float>>& profile, int segments, CarPart part) {
        std::vector<Ring> rings;
        for (auto [x, radius] : profile) {
            Ring ring;
            for (int s = 0; s < segments; ++s) {
                const float a = 2 * kPi * static_cast<float>(s) / static_cast<float>(segments);
                ring.push_back({x, radius * std::cos(a), radius * std::sin(a)});
            }
            rings.push_back(ring);
        }
        Loft(rings, part, true);
    }

    ModelMesh Finish(bool lathe) const;

  private:
    int BeginSolid(bool convex) {
        convex_.push_back(convex);
        start_.push_back(tris_.size());
        return static_cast<int>(convex_.size()) - 1;
    }
    // Turns the solid's triangles outward: a closed surface wound outward has a positive volume.
    void EndSolid(int solid) {
        double volume = 0;
        for (std::size_t i = start_[static_cast<std::size_t>(solid)]; i < tris_.size(); ++i) {
            const auto& p = tris_[i].p;
            volume += Dot(p[0], Cross(p[1], p[2]));
        }
        if (volume < 0) {
            for (std::size_t i = start_[static_cast<std::size_t>(solid)]; i < tris_.size(); ++i)
                std::swap(tris_[i].p[1], tris_[i].p[2]);
        }
    }
    void Add(Vec3 a, Vec3 b, Vec3 c, CarPart part, int solid) {
        if (Cross(b - a, c - a).Length() < 1e-9f) return;  // a collapsed corner adds nothing
        tris_.push_back({{a, b, c}, part, solid});
    }
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, CarPart part, int solid) {
        Add(a, b, c, part, solid);
        Add(a, c, d, part, solid);
    }
    void Fan(const Ring& poly, CarPart part, int solid) {
        for (std::size_t i = 1; i + 1 < poly.size(); ++i)
            Add(poly[0], poly[i], poly[i + 1], part, solid);
    }

    std::vector<Tri> tris_;
    std::vector<bool> convex_;
    std::vector<std::size_t> start_;
};

// Texture coordinates: a lathe's u goes round its axis and v across it; everything else is
// projected along its face's main axis, in metres.
std::array<std::pair<float, float>, 3> Uvs(const Tri& t, Vec3 n, bool lathe) {
    std::array<std::pair<float, float>, 3> uv{};
    if (lathe) {
        for (int k = 0; k < 3; ++k) {
            const Vec3 p = t.p[static_cast<std::size_t>(k)];
            uv[static_cast<std::size_t>(k)] = {std::atan2(p.z, p.y) / (2 * kPi) + 0.5f, p.x};
        }
        // A triangle across the seam keeps its u together.
        const float lo = std::min({uv[0].first, uv[1].first, uv[2].first});
        for (auto& c : uv)
            if (c.first - lo > 0.5f) c.first -= 1;
        return uv;
    }
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = t.p[static_cast<std::size_t>(k)];
        auto& c = uv[static_cast<std::size_t>(k)];
        if (ax >= ay && ax >= az)
            c = {p.z, p.y};
        else if (ay >= az)
            c = {p.x, p.z};
        else
            c = {p.x, p.y};
    }
    return uv;
}

ModelMesh Builder::Finish(bool lathe) const {
    // Stable by part, so that each solid stays one run inside its part's range.
    std::vector<std::size_t> order(tris_.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return static_cast<int>(tris_[a].part) < static_cast<int>(tris_[b].part);
    });
    ModelMesh mesh;
    using Key = std::tuple<float, float, float, float, float, float, float, float>;
    std::map<Key, std::uint32_t> seen;
    int lastSolid = -1;
    for (std::size_t i : order) {
        const Tri& t = tris_[i];
        const auto first = static_cast<std::uint32_t>(mesh.indices.size());
        if (mesh.parts.empty() || mesh.parts.back().part != t.part)
            mesh.parts.push_back({t.part, {first, 0}});
        if (t.solid != lastSolid) {
            mesh.solids.push_back({{first, 0}, convex_[static_cast<std::size_t>(t.solid)]});
            lastSolid = t.solid;
        }
        const Vec3 n = Normalized(Cross(t.p[1] - t.p[0], t.p[2] - t.p[0]));
        const auto uv = Uvs(t, n, lathe);
        for (std::size_t k = 0; k < 3; ++k) {
            const Vec3 p = t.p[k];
            const Key key{p.x, p.y, p.z, n.x, n.y, n.z, uv[k].first, uv[k].second};
            auto [it, added] =
                seen.try_emplace(key, static_cast<std::uint32_t>(mesh.vertices.size()));
            if (added) mesh.vertices.push_back({p, n, uv[k].first, uv[k].second});
            mesh.indices.push_back(it->second);
        }
        mesh.parts.back().indices.count += 3;
        mesh.solids.back().indices.count += 3;
    }
    return mesh;
}

struct BoxPart {
    Vec3 centre, size;
};

// The lower body and the cabin: the car's first two "paint" parts, else made from the collider.
std::pair<BoxPart, BoxPart> BodyBoxes(const CarDefinition& car) {
    std::vector<BoxPart> paint;
    for (const BodyPart& p : car.body)
        if (p.name == "paint" && p.shape == BodyShape::Box) paint.push_back({p.center, p.size});
    if (paint.size() >= 2) return {paint[0], paint[1]};
    const Vec3 c = car.colliderCenter, s = car.colliderSize;
    const BoxPart lower{{c.x, c.y - s.y * 0.15f, c.z}, {s.x, s.y * 0.7f, s.z * 1.05f}};
    const float top = lower.centre.y + lower.size.y / 2;
    const BoxPart cabin{{c.x, top + s.y * 0.3f, c.z - s.z * 0.05f},
                        {s.x * 0.86f, s.y * 0.6f, s.z * 0.5f}};
    return {paint.empty() ? lower : paint[0], cabin};
}

// A cross-section of the lower body: an octagon with bevelled corners.
Ring BodyRing(float z, float halfWidth, float bottom, float top) {
    const float h = top - bottom;
    const float bt = std::min(0.22f * h, 0.14f), bb = std::min(0.15f * h, 0.07f);
    return {{-halfWidth + bb, bottom, z}, {halfWidth - bb, bottom, z}, {halfWidth, bottom + bb, z},
            {halfWidth, top - bt, z},     {halfWidth - bt, top, z},    {-halfWidth + bt, top, z},
            {-halfWidth, top - bt, z},    {-halfWidth, bottom + bb, z}};
}

void BuildBody(Builder& b, const CarDefinition& car, const Shape& s) {
    const auto [lower, cabinBox] = BodyBoxes(car);
    const float length = lower.size.z, hw = lower.size.x / 2;
    const float bottom = lower.centre.y - lower.size.y / 2, top = lower.centre.y + lower.size.y / 2;
    const float height = top - bottom;
    const float rear = lower.centre.z - length / 2, front = lower.centre.z + length / 2;
    const float lift = s.endLift * height;
    const float noseTop = top - s.noseDrop * height, tailTop = top - s.tailDrop * height;

    // Lower body: tail, full section, nose start, nose curve, nose.
    const float noseStart = front - s.noseLength * length;
    b.Loft({BodyRing(rear, hw * 0.95f, bottom + lift, tailTop),
            BodyRing(rear + s.tailLength * length, hw, bottom, top),
            BodyRing(noseStart, hw, bottom, top),
            BodyRing(Lerp(noseStart, front, 0.6f), hw * 0.98f, bottom + lift * 0.5f,
                     top - s.noseDrop * height * 0.45f),
            BodyRing(front, hw * 0.93f, bottom + lift, noseTop)},
           CarPart::Paint, false);

    // Cabin: a trapezoid section cut by the raked windscreen and rear window planes.
    const float cabinBottom = top - 0.02f;
    const float roof = cabinBottom + (cabinBox.centre.y + cabinBox.size.y / 2 - top) * s.roofHeight;
    const float cabinRear = cabinBox.centre.z - cabinBox.size.z / 2;
    const float cabinFront = cabinBox.centre.z + cabinBox.size.z / 2;
    const float cabinLength = cabinFront - cabinRear;
    const float bw = cabinBox.size.x / 2, tw = bw * s.cabinTaper;
    const float chamfer = std::min(0.08f, (roof - cabinBottom) * 0.25f);
    // Corners as (x, height fraction); each end's z moves linearly with height, so caps are flat.
    const float hc = 1 - chamfer / (roof - cabinBottom);
    // The roof's edge leans in further than the sides do, so that the section stays convex.
    const float inset = std::min(
        tw * 0.4f, std::max(chamfer, 1.5f * (bw - tw) * chamfer / (roof - cabinBottom - chamfer)));
    const std::array<std::pair<float, float>, 6> section = {
        {{-bw, 0}, {bw, 0}, {tw, hc}, {tw - inset, 1}, {-tw + inset, 1}, {-tw, hc}}};
    auto cabinRing = [&](float zBase, float zTop) {
        Ring ring;
        for (auto [x, f] : section)
            ring.push_back({x, Lerp(cabinBottom, roof, f), Lerp(zBase, zTop, f)});
        return ring;
    };
    const Ring back = cabinRing(cabinRear, cabinRear + s.rearWindow * cabinLength);
    const Ring fore = cabinRing(cabinFront, cabinFront - s.windscreen * cabinLength);
    b.Loft({back, fore}, CarPart::Paint, true);

    // Windows on the cabin's faces: windscreen, rear window, the two sides.
    const float gap = 0.004f, pane = 0.012f;
    b.Pane(fore, Outward(fore, {0, 0, 1}), 0.12f, gap, pane, CarPart::Glass);
    b.Pane(back, Outward(back, {0, 0, -1}), 0.14f, gap, pane, CarPart::Glass);
    for (int side : {-1, 1}) {
        const std::size_t lo = side > 0 ? 1 : 0, hi = side > 0 ? 2 : 5;
        Ring face = {back[lo], fore[lo], fore[hi], back[hi]};
        // Clear of the belt line and the pillars.
        b.Pane(face, Outward(face, {static_cast<float>(side), 0, 0}), 0.16f, gap, pane,
               CarPart::Glass);
    }

    // Lights on the nose and tail: thin panes on the end faces.
    const float lightY = Lerp(bottom + lift, noseTop, 0.7f);
    const float tailY = Lerp(bottom + lift, tailTop, 0.72f);
    for (int side : {-1, 1}) {
        const float x = static_cast<float>(side) * hw * 0.62f;
        auto lamp = [&](float z, float y, float w, float h, float dir, CarPart part) {
            const Ring face = {{x - w / 2, y - h / 2, z},
                               {x + w / 2, y - h / 2, z},
                               {x + w / 2, y + h / 2, z},
                               {x - w / 2, y + h / 2, z}};
            b.Pane(face, {0, 0, dir}, 0, 0.002f, 0.02f, part);
        };
        lamp(front, lightY, hw * 0.42f, std::min(0.14f, (noseTop - bottom - lift) * 0.35f), 1,
             CarPart::Headlight);
        lamp(rear, tailY, hw * 0.46f, std::min(0.12f, (tailTop - bottom - lift) * 0.3f), -1,
             CarPart::BrakeLight);
    }

    // Trim: bumpers, a grille between the headlights, side skirts, mirrors.
    const float bumperH = std::max(0.1f, height * 0.22f);
    const float bumperY = bottom + lift + bumperH / 2 - 0.02f;
    b.Box({0, bumperY, front + s.bumper / 2 - 0.02f}, {hw * 1.8f, bumperH, s.bumper + 0.04f},
          CarPart::Trim);
    b.Box({0, bumperY, rear - s.bumper / 2 + 0.02f}, {hw * 1.8f, bumperH, s.bumper + 0.04f},
          CarPart::Trim);
    {
        const float gy = Lerp(bottom + lift, noseTop, 0.55f);
        const float gh = std::min(0.12f, (noseTop - bottom - lift) * 0.3f);
        const Ring grille = {{-hw * 0.3f, gy - gh / 2, front},
                             {hw * 0.3f, gy - gh / 2, front},
                             {hw * 0.3f, gy + gh / 2, front},
                             {-hw * 0.3f, gy + gh / 2, front}};
        b.Pane(grille, {0, 0, 1}, 0, 0.002f, 0.015f, CarPart::Trim);
    }
    const float skirtFront = car.tuning.frontAxle - car.tuning.wheelRadius * 1.1f;
    const float skirtRear = car.tuning.rearAxle + car.tuning.wheelRadius * 1.1f;
    if (skirtFront > skirtRear) {
        for (int side : {-1, 1})
            b.Box({static_cast<float>(side) * (hw - 0.02f), bottom + 0.05f,
                   (skirtFront + skirtRear) / 2},
                  {0.08f, 0.1f, skirtFront - skirtRear}, CarPart::Trim);
    }
    for (int side : {-1, 1})
        b.Box({static_cast<float>(side) * (bw + 0.07f), cabinBottom + 0.12f, cabinFront - 0.12f},
              {0.12f, 0.08f, 0.1f}, CarPart::Paint);

    // Spoilers.
    const float wingZ = rear + 0.2f;
    switch (s.spoiler) {
        case Spoiler::None:
            break;
        case Spoiler::Lip:
            b.Hexa({{-hw * 0.85f, tailTop - 0.01f, rear + 0.02f},
                    {hw * 0.85f, tailTop - 0.01f, rear + 0.02f},
                    {hw * 0.85f, tailTop - 0.01f, rear + 0.22f},
                    {-hw * 0.85f, tailTop - 0.01f, rear + 0.22f}},
                   {{-hw * 0.85f, tailTop + 0.07f, rear + 0.02f},
                    {hw * 0.85f, tailTop + 0.07f, rear + 0.02f},
                    {hw * 0.85f, tailTop + 0.01f, rear + 0.22f},
                    {-hw * 0.85f, tailTop + 0.01f, rear + 0.22f}},
                   CarPart::Paint);
            break;
        case Spoiler::RoofLip:
            b.Box({0, roof + 0.015f, back[3].z - 0.08f}, {tw * 1.9f, 0.04f, 0.22f}, CarPart::Paint);
            break;
        case Spoiler::Wing:
        case Spoiler::HighWing: {
            const bool high = s.spoiler == Spoiler::HighWing;
            const float wingY = tailTop + (high ? 0.42f : 0.25f);
            const float span = hw * (high ? 1.9f : 1.7f);
            b.Hexa({{-span / 2, wingY, wingZ - 0.18f},
                    {span / 2, wingY, wingZ - 0.18f},
                    {span / 2, wingY, wingZ + 0.14f},
                    {-span / 2, wingY, wingZ + 0.14f}},
                   {{-span / 2, wingY + 0.06f, wingZ - 0.18f},
                    {span / 2, wingY + 0.06f, wingZ - 0.18f},
                    {span / 2, wingY + 0.03f, wingZ + 0.14f},
                    {-span / 2, wingY + 0.03f, wingZ + 0.14f}},
                   CarPart::Trim);
            for (int side : {-1, 1}) {
                const float x = static_cast<float>(side) * span * 0.3f;
                b.Box({x, (tailTop + wingY) / 2, wingZ}, {0.05f, wingY - tailTop + 0.02f, 0.12f},
                      CarPart::Trim);
                if (high)
                    b.Box({static_cast<float>(side) * (span / 2 + 0.015f), wingY + 0.02f,
                           wingZ - 0.03f},
                          {0.03f, 0.2f, 0.4f}, CarPart::Trim);
            }
            break;
        }
    }

    // Roof shapes.
    const float roofFront = fore[3].z, roofRear = back[3].z;
    const float roofMid = (roofFront + roofRear) / 2, roofLen = roofFront - roofRear;
    switch (s.roof) {
        case Roof::Plain:
            break;
        case Roof::Rails:
            for (int side : {-1, 1})
                b.Box({static_cast<float>(side) * (tw - chamfer - 0.04f), roof + 0.035f, roofMid},
                      {0.04f, 0.07f, roofLen * 0.85f}, CarPart::Trim);
            break;
        case Roof::Rack:
            for (int side : {-1, 1})
                b.Box({static_cast<float>(side) * (tw - chamfer - 0.03f), roof + 0.06f, roofMid},
                      {0.05f, 0.12f, roofLen * 0.9f}, CarPart::Trim);
            for (float f : {-0.35f, 0.0f, 0.35f})
                b.Box({0, roof + 0.13f, roofMid + f * roofLen}, {tw * 2 - chamfer, 0.04f, 0.05f},
                      CarPart::Trim);
            // Lamps on the rack's front bar.
            for (float x : {-0.3f, -0.1f, 0.1f, 0.3f})
                b.Box({x * tw * 2, roof + 0.19f, roofMid + 0.35f * roofLen}, {0.12f, 0.08f, 0.06f},
                      CarPart::Headlight);
            break;
        case Roof::Scoop:
            b.Hexa({{-0.14f, roof - 0.01f, roofMid - roofLen * 0.3f},
                    {0.14f, roof - 0.01f, roofMid - roofLen * 0.3f},
                    {0.14f, roof - 0.01f, roofMid + roofLen * 0.25f},
                    {-0.14f, roof - 0.01f, roofMid + roofLen * 0.25f}},
                   {{-0.14f, roof + 0.1f, roofMid - roofLen * 0.3f},
                    {0.14f, roof + 0.1f, roofMid - roofLen * 0.3f},
                    {0.14f, roof + 0.02f, roofMid + roofLen * 0.25f},
                    {-0.14f, roof + 0.02f, roofMid + roofLen * 0.25f}},
                   CarPart::Paint);
            break;
        case Roof::BedAndRollBar: {
            // A cover over the bed behind the cabin and a roll bar at its front.
            const float bedFront = cabinRear - 0.05f, bedRear = rear + 0.1f;
            if (bedFront > bedRear + 0.2f) {
                b.Box({0, top + 0.03f, (bedFront + bedRear) / 2},
                      {hw * 1.8f, 0.06f, bedFront - bedRear}, CarPart::Trim);
                const float barH = (roof - top) * 0.8f;
                for (int side : {-1, 1})
                    b.Box({static_cast<float>(side) * hw * 0.8f, top + barH / 2, bedFront - 0.1f},
                          {0.06f, barH, 0.06f}, CarPart::Trim);
                b.Box({0, top + barH, bedFront - 0.1f}, {hw * 1.66f, 0.06f, 0.06f}, CarPart::Trim);
            }
            break;
        }
    }
}

void BuildWheel(Builder& b, float radius, float width) {
    const float h = width / 2;
    constexpr int kSegments = 18;
    // Tyre: sidewalls rounding into the tread.
    b.Lathe({{-h, radius * 0.8f},
             {-h * 0.7f, radius * 0.97f},
             {-h * 0.35f, radius},
             {h * 0.35f, radius},
             {h * 0.7f, radius * 0.97f},
             {h, radius * 0.8f}},
            kSegments, CarPart::Tyre);
    // Rim: a dished disc standing just proud of both sidewalls, then a hub and spokes on each.
    const float rim = radius * 0.66f;
    b.Lathe({{-h - 0.008f, rim * 0.92f},
             {-h + 0.01f, rim},
             {h - 0.01f, rim},
             {h + 0.008f, rim * 0.92f}},
            kSegments, CarPart::Rim);
    for (float side : {-1.0f, 1.0f}) {
        const float face = side * (h + 0.008f);
        b.Lathe({{face, rim * 0.28f}, {face + side * 0.03f, rim * 0.22f}}, 10, CarPart::Trim);
        for (int k = 0; k < 5; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / 5;
            const Vec3 dir{0, std::cos(a), std::sin(a)}, across{0, -std::sin(a), std::cos(a)};
            const float w = rim * 0.1f, r0 = rim * 0.2f, r1 = rim * 0.85f;
            const float x0 = face, x1 = face + side * 0.018f;
            auto at = [&](float x, float r, float t) {
                return Vec3{x, 0, 0} + dir * r + across * t;
            };
            b.Hexa({at(x0, r0, -w), at(x0, r1, -w), at(x0, r1, w), at(x0, r0, w)},
                   {at(x1, r0, -w), at(x1, r1, -w), at(x1, r1, w), at(x1, r0, w)}, CarPart::Rim);
        }
    }
}

}  // namespace

std::string_view ToString(CarPart part) {
    switch (part) {
        case CarPart::Paint:
            return "paint";
        case CarPart::Trim:
            return "trim";
        case CarPart::Glass:
            return "glass";
        case CarPart::Headlight:
            return "headlight";
        case CarPart::BrakeLight:
            return "brakelight";
        case CarPart::Tyre:
            return "tyre";
        case CarPart::Rim:
            return "rim";
    }
    return "?";
}

Color DefaultColor(CarPart part) {
    switch (part) {
        case CarPart::Paint:
            return {1, 1, 1, 1};
        case CarPart::Trim:
            return {0.12f, 0.12f, 0.13f, 1};
        case CarPart::Glass:
            return {0.12f, 0.17f, 0.24f, 1};
        case CarPart::Headlight:
            return {1, 0.96f, 0.8f, 1};
        case CarPart::BrakeLight:
            return {0.55f, 0.04f, 0.04f, 1};
        case CarPart::Tyre:
            return {0.07f, 0.07f, 0.08f, 1};
        case CarPart::Rim:
            return {0.75f, 0.76f, 0.78f, 1};
    }
    return {1, 1, 1, 1};
}

const PartRange* ModelMesh::Find(CarPart part) const {
    for (const PartRange& r : parts)
        if (r.part == part) return &r;
    return nullptr;
}

CarStyle StyleOfCar(int carNumber) {
    constexpr std::array<CarStyle, 7> kStyles = {
        CarStyle::Sedan,  CarStyle::Hatchback, CarStyle::Offroad, CarStyle::Coupe,
        CarStyle::Pickup, CarStyle::Sports,    CarStyle::Supercar};
    if (carNumber < 1 || carNumber > 7) return CarStyle::Sedan;
    return kStyles[static_cast<std::size_t>(carNumber - 1)];
}

CarModel BuildCarModel(const CarDefinition& car, CarStyle style) {
    CarModel model;
    Builder body;
    BuildBody(body, car, ShapeOf(style));
    model.body = body.Finish(false);
    Builder wheel;
    BuildWheel(wheel, car.tuning.wheelRadius, car.tuning.wheelWidth);
    model.wheel = wheel.Finish(true);
    const VehicleTuning& t = car.tuning;
    const float y = t.connectionHeight - t.suspensionRestLength;
    model.wheelCentres = {Vec3{-t.halfTrack, y, t.frontAxle}, Vec3{t.halfTrack, y, t.frontAxle},
                          Vec3{-t.halfTrack, y, t.rearAxle}, Vec3{t.halfTrack, y, t.rearAxle}};
    for (const BodyPart& p : car.body) {
        if (p.name == "paint") {
            model.paint = p.color;
            break;
        }
    }
    return model;
}

}  // namespace sky

// The sea or plain under a track, and its islands or hills.
#include "scenes/track_world.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>

#include "platform/render/mesh_renderer.h"
#include "platform/render/mesh_shape.h"

namespace sky {
namespace {

constexpr float kPi = 3.14159265f;
// Far enough that the edges lie in the fog from anywhere on the track.
constexpr float kGroundHalfSize = 2500;
// Below the failure volumes, so that the car falls out of sight before it meets anything.
constexpr float kGroundBelowFailures = 25;
constexpr int kHills = 14;
constexpr int kSides = 9;

// A small integer hash, so that every machine places the same hills.
float Random(std::uint32_t& state) {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state % 10000) / 10000.0f;
}

// Appends triangle a, b, c wound so that its normal points away from inside.
void Face(WorldMesh& m, int a, int b, int c, Vec3 inside, Color color) {
    const Vec3 pa = m.vertices[static_cast<std::size_t>(a)];
    const Vec3 n = Cross(m.vertices[static_cast<std::size_t>(b)] - pa,
                         m.vertices[static_cast<std::size_t>(c)] - pa);
    if (Dot(n, pa - inside) < 0) std::swap(b, c);
    m.triangles.insert(m.triangles.end(), {a, b, c});
    m.faceColors.push_back(color);
}

int Add(WorldMesh& m, Vec3 p) {
    m.vertices.push_back(p);
    return static_cast<int>(m.vertices.size()) - 1;
}

// A hill of two rings and a top, its rings jittered so that no two look alike.
void Hill(WorldMesh& m, Vec3 base, float radius, float height, const WorldLook& look,
          std::uint32_t& state) {
    std::array<int, kSides> low{}, mid{};
    const float turn = Random(state) * 2 * kPi;
    for (int i = 0; i < kSides; ++i) {
        const float a = turn + 2 * kPi * static_cast<float>(i) / kSides;
        const float r = radius * (0.8f + 0.4f * Random(state));
        const Vec3 dir{std::cos(a), 0, std::sin(a)};
        low[static_cast<std::size_t>(i)] = Add(m, base + dir * r + Vec3{0, -2, 0});
        mid[static_cast<std::size_t>(i)] =
            Add(m, base + dir * (r * (0.4f + 0.2f * Random(state))) +
                       Vec3{0, height * (0.45f + 0.2f * Random(state)), 0});
    }
    const Vec3 topAt = base + Vec3{radius * 0.1f * (Random(state) - 0.5f), height, 0};
    const int top = Add(m, topAt);
    const Vec3 inside = base + Vec3{0, height * 0.3f, 0};
    for (int i = 0; i < kSides; ++i) {
        const auto j = static_cast<std::size_t>(i), k = static_cast<std::size_t>((i + 1) % kSides);
        Face(m, low[j], low[k], mid[j], inside, look.hill);
        Face(m, mid[j], low[k], mid[k], inside, look.hill);
        Face(m, mid[j], mid[k], top, inside, look.peak);
    }
}

}  // namespace

const WorldLook& WorldOfChapter(int chapter) {
    static const std::array<WorldLook, 6> kLooks = {{
        // Shallow tropical sea, green islands.
        {{0.16f, 0.55f, 0.62f, 1}, {0.34f, 0.55f, 0.27f, 1}, {0.55f, 0.6f, 0.38f, 1}, 45},
        // Open ocean, grey rock.
        {{0.1f, 0.3f, 0.52f, 1}, {0.42f, 0.43f, 0.45f, 1}, {0.6f, 0.6f, 0.62f, 1}, 70},
        // Farmland plain, rolling hills.
        {{0.45f, 0.6f, 0.3f, 1}, {0.3f, 0.48f, 0.24f, 1}, {0.42f, 0.55f, 0.3f, 1}, 40},
        // Desert, red mesas.
        {{0.82f, 0.68f, 0.45f, 1}, {0.7f, 0.4f, 0.26f, 1}, {0.8f, 0.55f, 0.35f, 1}, 60},
        // Cold sea, snowy peaks.
        {{0.35f, 0.5f, 0.62f, 1}, {0.5f, 0.55f, 0.6f, 1}, {0.95f, 0.96f, 0.98f, 1}, 90},
        // Dark sea, volcanic islands.
        {{0.12f, 0.16f, 0.26f, 1}, {0.22f, 0.2f, 0.2f, 1}, {0.45f, 0.25f, 0.18f, 1}, 80},
    }};
    const int i = ((chapter - 1) % 6 + 6) % 6;
    return kLooks[static_cast<std::size_t>(i)];
}

WorldMesh BuildWorldMesh(const trackfile::TrackData& track) {
    WorldMesh m;
    const WorldLook& look = WorldOfChapter(track.chapter);
    // The middle and reach of the track, and the ground's height under it.
    Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    auto grow = [&](const trackfile::Vec3& p) {
        lo = {std::min(lo.x, p[0]), std::min(lo.y, p[1]), std::min(lo.z, p[2])};
        hi = {std::max(hi.x, p[0]), std::max(hi.y, p[1]), std::max(hi.z, p[2])};
    };
    grow(track.start.platform.position);
    for (const trackfile::Piece& p : track.pieces) grow(p.position);
    float ground = lo.y - 40;
    for (const trackfile::FailureVolume& f : track.failures)
        ground =
            std::min(ground, f.volume.position[1] - f.volume.size[1] / 2 - kGroundBelowFailures);
    const Vec3 centre{(lo.x + hi.x) / 2, ground, (lo.z + hi.z) / 2};
    const float reach = std::max(hi.x - lo.x, hi.z - lo.z) / 2;

    const float h = kGroundHalfSize;
    const int a = Add(m, centre + Vec3{-h, 0, -h}), b = Add(m, centre + Vec3{-h, 0, h}),
              c = Add(m, centre + Vec3{h, 0, h}), d = Add(m, centre + Vec3{h, 0, -h});
    const Vec3 below = centre - Vec3{0, 1, 0};
    Face(m, a, b, c, below, look.ground);
    Face(m, a, c, d, below, look.ground);

    // Hills in a ring around the track, out of the way of the road and within the fog's reach.
    std::uint32_t state = 2654435761u * static_cast<std::uint32_t>(track.level + 7);
    for (int i = 0; i < kHills; ++i) {
        const float angle = 2 * kPi * (static_cast<float>(i) + Random(state) * 0.7f) / kHills;
        const float distance = reach + 90 + Random(state) * 260;
        const Vec3 at = centre + Vec3{std::cos(angle), 0, std::sin(angle)} * distance;
        const float height = look.height * (0.35f + 0.65f * Random(state));
        Hill(m, at, height * (1.1f + Random(state)), height, look, state);
    }
    return m;
}

void BuildWorld(const trackfile::TrackData& track, GameObject& root) {
    const WorldMesh world = BuildWorldMesh(track);
    // One shape per colour: a shape has one colour, and the renderer merges all of them.
    std::map<std::array<float, 3>, std::vector<int>> byColor;
    for (std::size_t t = 0; t < world.faceColors.size(); ++t) {
        const Color c = world.faceColors[t];
        auto& list = byColor[{c.r, c.g, c.b}];
        list.insert(list.end(), world.triangles.begin() + static_cast<long>(3 * t),
                    world.triangles.begin() + static_cast<long>(3 * t + 3));
    }
    GameObject& parent = GameObject::Create("World", &root);
    int n = 0;
    for (const auto& [rgb, triangles] : byColor) {
        GameObject& o = GameObject::Create("World" + std::to_string(++n), &parent);
        const Color color{rgb[0], rgb[1], rgb[2], 1};
        o.AddComponent<MeshShape>().SetTriangles(world.vertices, triangles, color);
        auto& renderer = o.AddComponent<MeshRenderer>();
        renderer.primitive = MeshRenderer::Primitive::Shape;
        renderer.color = color;
        renderer.isStatic = true;
        renderer.castShadows = false;
    }
}

}  // namespace sky

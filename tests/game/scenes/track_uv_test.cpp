// Top-surface texture coordinates: across-and-along materials put u = 0 and 1 on the road's edges
// and count v in tiles along it; planar ones count tiles in the piece's frame.
#include "scenes/track_uv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace sky::trackfile {
namespace {

void ExpectUv(Vec2 got, float u, float v) {
    EXPECT_NEAR(got.x, u, 1e-5f);
    EXPECT_NEAR(got.y, v, 1e-5f);
}

TEST(TrackUv, BoxRoadSpansItsWidthAndCountsTilesAlongItsLength) {
    Piece road;  // a straight: the road material, 8 m a tile
    road.size = {5, 0.6f, 20};
    ExpectUv(BoxTopUv(road, {-2.5f, 0.3f, -10}), 0, 0);
    ExpectUv(BoxTopUv(road, {2.5f, 0.3f, -10}), 1, 0);
    ExpectUv(BoxTopUv(road, {0, 0.3f, 10}), 0.5f, 2.5f);

    Piece bridge = road;  // planks: planar, 2 m a tile
    bridge.prop.kind = PropKind::SetSceneObject;
    bridge.prop.status = true;
    ExpectUv(BoxTopUv(bridge, {-2.5f, 0.3f, 10}), -1.25f, 5);

    Piece ramp = road;  // chevrons: across and along, 4.5 m a tile
    ramp.kind = PieceKind::RampUp;
    ExpectUv(BoxTopUv(ramp, {2.5f, 0.3f, -1}), 1, 2.0f);
}

TEST(TrackUv, StripVRunsAlongTheMiddleOfItsSections) {
    Piece turn;
    turn.kind = PieceKind::BankedTurn;
    turn.shape = ShapeKind::Strip;
    // Middles at z 0, 4 and 4 + 5 (a 3-4-5 step sideways): 9 m along, in 8 m tiles.
    turn.sections = {Section{{-4.5f, 0, 0}, {4.5f, 0, 0}}, Section{{-4.5f, 1, 4}, {4.5f, -1, 4}},
                     Section{{-1.5f, 0, 8}, {7.5f, 0, 8}}};
    const auto uvs = StripTopUvs(turn);
    ASSERT_EQ(uvs.size(), 3u);
    const float v[] = {0, 4.0f / 8, 9.0f / 8};
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectUv(uvs[i].left, 0, v[i]);
        ExpectUv(uvs[i].right, 1, v[i]);
    }

    turn.material = SurfaceMaterial::Checker;  // planar, 2 m a tile
    const auto planar = StripTopUvs(turn);
    ExpectUv(planar[2].left, -0.75f, 4);
    ExpectUv(planar[2].right, 3.75f, 4);
}

// Texture v is periodic: two sides of a joint match when they differ by whole tiles.
void ExpectSameStripe(float a, float b) {
    const float d = a - b;
    EXPECT_NEAR(d - std::round(d), 0, 1e-3f) << a << " against " << b;
}

Piece RoadBox(sky::Vec3 middleOfStart, float yaw, float length) {
    Piece box;
    box.size = {9, 0.6f, length};
    box.rotation = {0, yaw, 0};
    const sky::Vec3 centre = middleOfStart +
                             Quat::Euler({0, yaw, 0}) * sky::Vec3{0, 0, length / 2} -
                             sky::Vec3{0, box.size[1] / 2, 0};
    box.position = {centre.x, centre.y, centre.z};
    return box;
}

// Platform, straight, a quarter turn drawn as a strip, a straight out of it, a jump's gap and a
// last straight: the v on each side of every joint shows the same stripe.
TEST(TrackUv, StripesRunOnAcrossJointsBetweenBoxesAndStrips) {
    TrackData track;
    track.start.platform.position = {0, 32.7f, 5};
    track.start.platform.size = {9, 0.6f, 10};
    const sky::Vec3 top{0, 33, 10};
    track.pieces.push_back(RoadBox(top, 0, 13));

    Piece turn;  // centre-line radius 12 about (12, 33, 23), starting at (0, 33, 23)
    turn.kind = PieceKind::BankedTurn;
    turn.shape = ShapeKind::Strip;
    turn.position = {0, 33, 23};
    constexpr int kSections = 7;
    for (int i = 0; i < kSections; ++i) {
        const float a = std::numbers::pi_v<float> / 2 * static_cast<float>(i) / (kSections - 1);
        const float c = std::cos(a), s = std::sin(a);
        const float bank = i == 0 || i == kSections - 1 ? 0 : 0.4f;
        turn.sections.push_back(
            Section{{12 - 16.5f * c, bank, 16.5f * s}, {12 - 7.5f * c, -bank, 7.5f * s}});
    }
    track.pieces.push_back(turn);
    const sky::Vec3 turnEnd{12, 33, 35};
    track.pieces.push_back(RoadBox(turnEnd, 90, 11));
    Piece gap;
    gap.shape = ShapeKind::None;
    track.pieces.push_back(gap);
    track.pieces.push_back(RoadBox(turnEnd + sky::Vec3{11 + 6, 0, 0}, 90, 20));

    const std::vector<float> starts = RoadStarts(track);
    ASSERT_EQ(starts.size(), track.pieces.size());
    EXPECT_NEAR(starts[0], 10, 1e-3f);
    EXPECT_NEAR(starts[1], 23, 1e-3f);
    const auto turnUvs = StripTopUvs(turn, starts[1]);
    const Piece& into = track.pieces[0];
    ExpectSameStripe(BoxTopUv(into, {0, 0.3f, 6.5f}, starts[0]).y, turnUvs.front().left.y);
    const Piece& out = track.pieces[2];
    ExpectSameStripe(turnUvs.back().right.y, BoxTopUv(out, {0, 0.3f, -5.5f}, starts[2]).y);
    // Across the gap the road counts on by the gap's 6 m, as if the stripes jumped with the car.
    const float afterTurn = starts[1] + (turnUvs.back().left.y - turnUvs.front().left.y) * 8;
    EXPECT_NEAR(starts[2], afterTurn, 1e-2f);
    EXPECT_NEAR(starts[4], afterTurn + 11 + 6, 1e-2f);
}

}  // namespace
}  // namespace sky::trackfile

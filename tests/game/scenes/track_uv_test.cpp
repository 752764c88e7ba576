// Top-surface texture coordinates: across-and-along materials put u = 0 and 1 on the road's edges
// and count v in tiles along it; planar ones count tiles in the piece's frame.
#include "scenes/track_uv.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace sky::trackfile

// The HUD's way to the finish: the share of the centre line behind the car, even where the track
// turns back on itself or crosses over itself.
#include <gtest/gtest.h>

#include <vector>

#include "level/route_progress.h"

namespace sky {
namespace {

// A polyline through the corners with a point every 4 m, as the track files' centre lines.
std::vector<Vec3> Line(const std::vector<Vec3>& corners) {
    std::vector<Vec3> points{corners.front()};
    for (std::size_t i = 1; i < corners.size(); ++i) {
        const Vec3 a = corners[i - 1], b = corners[i];
        const int steps = std::max(1, static_cast<int>((b - a).Length() / 4));
        for (int s = 1; s <= steps; ++s) points.push_back(a + (b - a) * (float(s) / steps));
    }
    return points;
}

struct Step {
    const char* what;
    Vec3 car;
    float share;
};

void Drive(RouteProgress& route, const std::vector<Step>& steps) {
    for (const Step& s : steps) EXPECT_NEAR(route.Share(s.car), s.share, 0.01f) << s.what;
}

TEST(RouteProgressTest, AHairpinCountsTheWayBackAsProgress) {
    // 100 m out, 20 m across, 100 m back: the finish lies 20 m from the start.
    RouteProgress route(Line({{0, 0, 0}, {100, 0, 0}, {100, 0, 20}, {0, 0, 20}}));
    Drive(route, {{"at the start", {0, 0, 0}, 0},
                  {"half way out, a metre off the line", {50, 0, 1}, 50 / 220.0f},
                  {"across the hairpin, in the air", {100, 3, 10}, 110 / 220.0f},
                  {"half way back", {50, 0, 19}, 170 / 220.0f},
                  {"at the finish", {0, 0, 20}, 1},
                  {"past the finish", {-10, 0, 20}, 1}});
}

TEST(RouteProgressTest, WhereTheTrackCrossesItselfTheCarKeepsToItsOwnPart) {
    // Out along x, round, and back down across the first straight at (50, 0, 0).
    RouteProgress route(Line({{0, 0, 0}, {100, 0, 0}, {100, 0, 100}, {50, 0, 100}, {50, 0, -50}}));
    const float total = 100 + 100 + 50 + 150;
    Drive(route, {{"on the first straight", {20, 0, 0}, 20 / total},
                  {"round the far corner", {100, 0, 100}, 200 / total},
                  {"coming down the last straight", {50, 0, 40}, 310 / total},
                  // Nearer the first straight (0.4 m) than the last (0.5 m) here.
                  {"at the crossing", {50.5f, 0, 0.4f}, 349.6f / total},
                  {"past the crossing", {50, 0, -30}, 380 / total}});
}

TEST(RouteProgressTest, ACarPutBackFarAwayIsFoundAnywhereOnTheLine) {
    RouteProgress route(Line({{0, 0, 0}, {200, 0, 0}}));
    Drive(route, {{"near the end", {190, 0, 0}, 0.95f},
                  {"back at the start after a respawn", {2, 0, 0}, 0.01f},
                  {"half way", {100, 0, 0}, 0.5f}});
}

TEST(RouteProgressTest, ALineWithoutLengthShowsNoProgress) {
    for (const std::vector<Vec3>& points : {std::vector<Vec3>{}, std::vector<Vec3>{{1, 2, 3}},
                                            std::vector<Vec3>{{1, 2, 3}, {1, 2, 3}}}) {
        RouteProgress route(points);
        EXPECT_TRUE(route.empty());
        EXPECT_EQ(route.Share({1, 2, 3}), 0);
    }
}

}  // namespace
}  // namespace sky

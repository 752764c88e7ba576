// Shakes: they stay within their strength, end where they began and repeat for a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tween_fixture.h"

namespace sky::testing {
namespace {

// Shared ground for the shake tests. Path plays a quarter-second shake on a fresh label and notes
// where the label stands after each of 15 frames, so a test can judge or compare a whole path at
// once. Tests that need a callback, a handle or another length start their shake directly and step
// the inherited engine themselves.
class ShakeTest : public TweenFixture {
  protected:
    // The path a text shake takes, frame by frame, from a fixed seed.
    std::vector<Vec2> Path(std::uint32_t seed, const ShakeSettings& settings) {
        auto& rect = GameObject::Create("Label").AddComponent<RectTransform>();
        rect.anchoredPosition = {100, 50};
        // Seeding right before the start makes two calls in one test comparable, whatever the
        // first call drew.
        tweens.SetShakeSeed(seed);
        ShakeAnchoredPosition(rect, 0.25f, settings);
        std::vector<Vec2> path;
        // A quarter second at 60 frames a second is 15 frames, so the last entry is the place
        // after the shake has ended.
        for (int i = 0; i < 15; ++i) {
            engine.RunFrames(1);
            path.push_back(rect.anchoredPosition);
        }
        return path;
    }

    ShakeSettings text{{10, 10, 10}, 100, 90, false, true};
};

TEST_F(ShakeTest, StaysWithinItsStrengthAndEndsExactlyWhereItBegan) {
    const std::vector<Vec2> path = Path(7, text);
    float farthest = 0;
    for (Vec2 p : path) {
        const Vec2 d = p - Vec2{100, 50};
        farthest = std::max(farthest, std::sqrt(d.x * d.x + d.y * d.y));
    }
    // A label that stood still would pass the two checks below, so some real movement is demanded
    // first.
    EXPECT_GT(farthest, 1.0f);
    // Both axes can swing by 10 at once, which puts the farthest corner at the root of 100 + 100,
    // about 14.14.
    EXPECT_LE(farthest, 10.0f * std::sqrt(2.0f));
    EXPECT_EQ(path.back(), (Vec2{100, 50}));
}

TEST_F(ShakeTest, ASeedRepeatsItsPathAndAnotherSeedDoesNot) {
    const auto first = Path(7, text);
    // Path makes a new label at the same start, so equal seeds must give equal positions in every
    // frame.
    EXPECT_EQ(Path(7, text), first);
    EXPECT_NE(Path(8, text), first);
}

TEST_F(ShakeTest, FadeOutShrinksTheSwingsAndSnappingRoundsThem) {
    ShakeSettings snapped = text;
    snapped.snapping = true;
    for (Vec2 p : Path(3, snapped)) {
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    // Late in a fading shake the target is nearer home than early on.
    const auto path = Path(3, text);
    auto off = [](Vec2 p) { return std::abs(p.x - 100) + std::abs(p.y - 50); };
    float early = 0;
    float late = 0;
    // Frames 1 to 4 against frames 11 to 14. The fifteenth is left out because the label is back
    // home by then.
    for (int i = 0; i < 4; ++i) early = std::max(early, off(path[i]));
    for (int i = 10; i < 14; ++i) late = std::max(late, off(path[i]));
    EXPECT_LT(late, early);
}

TEST_F(ShakeTest, AVeryLongShakeStillSwings) {
    // Swings a second times seconds far past what an int holds.
    auto& rect = GameObject::Create("Label").AddComponent<RectTransform>();
    Tween t = ShakeAnchoredPosition(rect, 1e9f, text);
    engine.RunFrames(3);
    EXPECT_NE(rect.anchoredPosition, (Vec2{0, 0}));
    // Completing ends the shake at its start place, here the origin, long before its time is up.
    t.Complete();
    EXPECT_EQ(rect.anchoredPosition, (Vec2{0, 0}));
}

TEST_F(ShakeTest, PositionShakeReturnsTheObjectAndDiesWithIt) {
    target.transform().SetPosition({1, 2, 3});
    int done = 0;
    ShakePosition(target.transform(), 0.5f).OnComplete([&] { ++done; });
    engine.RunFrames(5);
    EXPECT_NE(target.transform().position(), (Vec3{1, 2, 3}));
    // Thirty more frames cover the 25 that are left of the half second.
    RunSeconds(0.5);
    EXPECT_EQ(target.transform().position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(done, 1);

    Tween again = ShakePosition(target.transform(), 1);
    engine.RunFrames(2);
    GameObject::Destroy(&target);
    engine.RunFrames(1);
    EXPECT_FALSE(again.IsActive());
}

}  // namespace
}  // namespace sky::testing

// Culling boxes against a view: what a pass may skip.
#include <gtest/gtest.h>

#include "platform/sdl/gl_math.h"

namespace sky::gl {
namespace {

TEST(BoxInViewTest, BoxesOutsideThePerspectiveViewAreCulled) {
    // The eye at the origin looks along +z, 60 degrees high, 16:9, 1 to 100 m.
    const Mat4 viewProj = Perspective(60, 16.0f / 9, 1, 100) * LookAlong({}, {0, 0, 1}, {0, 1, 0});
    struct Case {
        const char* what;
        Vec3 lo, hi;
        bool seen;
    };
    const Case cases[] = {
        {"ahead", {-1, -1, 9}, {1, 1, 11}, true},
        {"behind", {-1, -1, -11}, {1, 1, -9}, false},
        {"far right", {60, -1, 9}, {62, 1, 11}, false},
        {"far left", {-62, -1, 9}, {-60, 1, 11}, false},
        {"high above", {-1, 40, 9}, {1, 42, 11}, false},
        {"past the far plane", {-1, -1, 120}, {1, 1, 130}, false},
        {"around the eye", {-5, -5, -5}, {5, 5, 5}, true},
        {"a long slab crossing the view", {-500, -1, -500}, {500, 0, 500}, true},
        {"just inside the right edge", {10, -1, 20}, {19, 1, 21}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(BoxInView(viewProj, c.lo, c.hi), c.seen) << c.what;
}

TEST(BoxInViewTest, TheShadowSquareCullsByItsSides) {
    // The light looks straight down on a square 60 m across centred on the origin.
    const Mat4 lightViewProj =
        Ortho(-30, 30, -30, 30, 0.1f, 300) * LookAlong({0, 150, 0}, {0, -1, 0}, {0, 0, 1});
    EXPECT_TRUE(BoxInView(lightViewProj, {-5, 0, -5}, {5, 2, 5}));
    EXPECT_TRUE(BoxInView(lightViewProj, {25, 0, 25}, {40, 2, 40}));
    EXPECT_FALSE(BoxInView(lightViewProj, {35, 0, -5}, {45, 2, 5}));
    EXPECT_FALSE(BoxInView(lightViewProj, {-5, 0, -80}, {5, 2, -40}));
}

}  // namespace
}  // namespace sky::gl

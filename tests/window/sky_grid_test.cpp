// The sky grid: cells a few degrees wide over any view, and only the plain cap under the
// horizon left to the clear colour.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/sdl/sky_grid.h"

namespace sky::gl {
namespace {

TEST(SkyGridTest, CellsAreAFewDegreesWhateverTheViewsShape) {
    struct Case {
        float fov, aspect;
        int columns, rows;
    };
    // 60 degrees high at 16:9 is about 91.5 across; a phone's 20:9 about 104.
    const Case cases[] = {{60, 16.0f / 9, 37, 24},
                          {60, 20.0f / 9, 42, 24},
                          {60, 9.0f / 16, 15, 24},
                          {0.5f, 1, 1, 1},
                          {179, 1, 72, 72}};
    for (const Case& c : cases) {
        const SkyGridSize size = SkyGridFor(c.fov, c.aspect);
        EXPECT_EQ(size.columns, c.columns) << c.fov << " at " << c.aspect;
        EXPECT_EQ(size.rows, c.rows) << c.fov << " at " << c.aspect;
    }
}

TEST(SkyGridTest, OnlyCellsWhollyInThePlainCapAndAwayFromTheSunAreLeftOut) {
    const float aspect = 16.0f / 9;
    const SkyGridSize size = SkyGridFor(60, aspect);
    const int cells = size.columns * size.rows;
    struct Case {
        const char* what;
        Vec3 forward, up, sun;
        int minDrawn, maxDrawn;
        bool topRowDrawn, bottomRowDrawn;
    };
    const Vec3 high = Normalized({0.3f, 0.8f, 0.5f});
    const Case cases[] = {
        // The view spans 30 degrees either side of straight down: all of it plain.
        {"straight down, sun high", {0, -1, 0}, {0, 0, 1}, high, 0, 0, false, false},
        // From 30 degrees below the horizon to 30 above: the lower rows are plain.
        {"at the horizon, sun high", {0, 0, 1}, {0, 1, 0}, high, cells / 2, cells - 1, true, false},
        {"straight down onto the sun",
         {0, -1, 0},
         {0, 0, 1},
         {0, -1, 0},
         cells * 9 / 10,
         cells,
         true,
         true},
        {"straight up", {0, 1, 0}, {0, 0, 1}, high, cells, cells, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Mat4 inverse = Inverse(Perspective(60, aspect, 0.3f, 500) *
                                     LookAlong({}, Normalized(c.forward), c.up));
        const CpuMesh grid = MakeSkyGrid(size, inverse, c.sun);
        ASSERT_EQ(grid.vertices.size(),
                  static_cast<std::size_t>((size.columns + 1) * (size.rows + 1)));
        ASSERT_EQ(grid.indices.size() % 6, 0u);
        const int drawn = static_cast<int>(grid.indices.size() / 6);
        EXPECT_GE(drawn, c.minDrawn);
        EXPECT_LE(drawn, c.maxDrawn);
        // Whether any drawn cell touches the top (y = 1) or bottom (y = -1) edge of the view.
        bool top = false, bottom = false;
        for (std::uint32_t i : grid.indices) {
            const float y = grid.vertices[i].position[1];
            top = top || y > 0.999f;
            bottom = bottom || y < -0.999f;
        }
        EXPECT_EQ(top, c.topRowDrawn);
        EXPECT_EQ(bottom, c.bottomRowDrawn);
    }
}

}  // namespace
}  // namespace sky::gl

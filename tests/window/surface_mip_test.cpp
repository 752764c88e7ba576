// The surface textures' mip levels, made on the CPU.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/sdl/surface_textures.h"

namespace sky::gl {
namespace {

using Texels = std::vector<std::uint8_t>;

TEST(SurfaceMipTest, EachTexelIsTheRoundedMeanOfTheSquareItCoversLayerByLayer) {
    struct Case {
        const char* what;
        int side, layers;
        Texels in, want;
    };
    const Case cases[] = {
        {"a plain square stays plain", 2, 1, Texels(16, 200), Texels(4, 200)},
        {"black and white halves to grey, rounded",
         2,
         1,
         {0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 255},
         {128, 128, 128, 255}},
        {"each channel apart",
         2,
         1,
         {4, 0, 0, 0, 0, 8, 0, 0, 0, 0, 12, 0, 0, 0, 0, 16},
         {1, 2, 3, 4}},
        // Two layers of 2x2: one white, one black; they must not bleed into each other.
        {"layers do not mix",
         2,
         2,
         [] {
             Texels t(16, 255);
             t.resize(32, 0);
             return t;
         }(),
         {255, 255, 255, 255, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) EXPECT_EQ(HalveLayers(c.in, c.side, c.layers), c.want) << c.what;
}

TEST(SurfaceMipTest, A4x4TakesItsQuartersApart) {
    // Rows of a 4x4 grey square: the top left quarter 0, top right 100, bottom left 200 and
    // bottom right a 2x2 of 10, 20, 30, 40 (mean 25).
    const int grey[4][4] = {
        {0, 0, 100, 100}, {0, 0, 100, 100}, {200, 200, 10, 20}, {200, 200, 30, 40}};
    Texels in;
    for (const auto& row : grey)
        for (int v : row)
            for (int c = 0; c < 4; ++c) in.push_back(static_cast<std::uint8_t>(v));
    const Texels out = HalveLayers(in, 4, 1);
    ASSERT_EQ(out.size(), 16u);
    const int want[4] = {0, 100, 200, 25};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(out[i * 4], want[i]) << "quarter " << i;
}

}  // namespace
}  // namespace sky::gl

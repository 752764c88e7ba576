// The committed textures: each matches the generator byte for byte, decodes to the generator's
// pixels, has a mipmappable size, and tiles where it says it does.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/render/surface_material.h"
#include "texgen/texture_generator.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace sky::texgen {
namespace {

std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool PowerOfTwo(int n) {
    return n > 0 && (n & (n - 1)) == 0;
}

// The mean difference between pixel columns (or rows) a and b after a blur along the lines: the
// blur damps the per-pixel grain and keeps the broad patches whose seam would show.
double LineDifference(const Image& img, bool columns, int a, int b) {
    const int length = columns ? img.height : img.width;
    auto blurred = [&](int line, int i, int c) {
        constexpr int kRadius = 4;
        double sum = 0;
        for (int k = -kRadius; k <= kRadius; ++k) {
            const int j = (i + k + length) % length;
            sum += (columns ? img.At(line, j) : img.At(j, line))[c];
        }
        return sum / (2 * kRadius + 1);
    };
    double sum = 0;
    for (int i = 0; i < length; ++i)
        for (int c = 0; c < img.channels; ++c) sum += std::abs(blurred(a, i, c) - blurred(b, i, c));
    return sum / (length * img.channels);
}

TEST(TextureFiles, CommittedFilesMatchTheGeneratorAndDecodeToItsPixels) {
    ASSERT_FALSE(Textures().empty());
    for (const TextureInfo& info : Textures()) {
        SCOPED_TRACE(std::string(info.name));
        const Image img = Generate(info.name);
        ASSERT_EQ(img.width, info.width);
        ASSERT_EQ(img.height, info.height);
        ASSERT_EQ(img.pixels.size(),
                  static_cast<std::size_t>(info.width * info.height * info.channels));
        EXPECT_TRUE(PowerOfTwo(info.width) && PowerOfTwo(info.height));
        EXPECT_LE(std::max(info.width, info.height), 256);

        const auto committed = ReadFile(TexturePath(info.name));
        EXPECT_EQ(committed, EncodePng(img)) << "run skyway-texgen and commit content/textures";

        int w = 0, h = 0, n = 0;
        stbi_uc* decoded = stbi_load_from_memory(committed.data(),
                                                 static_cast<int>(committed.size()), &w, &h, &n, 0);
        ASSERT_NE(decoded, nullptr);
        EXPECT_EQ(w, info.width);
        EXPECT_EQ(h, info.height);
        EXPECT_EQ(n, info.channels);
        EXPECT_TRUE(std::equal(img.pixels.begin(), img.pixels.end(), decoded));
        stbi_image_free(decoded);
    }
}

TEST(TextureFiles, GenerationIsRepeatableAndUnknownNamesGiveNothing) {
    EXPECT_EQ(Generate("road").pixels, Generate("road").pixels);
    EXPECT_TRUE(Generate("no such texture").pixels.empty());
}

// The wrap-around seam of a tiling texture differs no more than the most different neighbouring
// lines inside it (a chequer's square edges are such lines).
TEST(TextureFiles, TilingTexturesHaveNoSeam) {
    for (const TextureInfo& info : Textures()) {
        SCOPED_TRACE(std::string(info.name));
        const Image img = Generate(info.name);
        for (bool columns : {true, false}) {
            if (!(columns ? info.tilesU : info.tilesV)) continue;
            const int n = columns ? img.width : img.height;
            double inside = 0;
            for (int i = 0; i + 1 < n; ++i)
                inside = std::max(inside, LineDifference(img, columns, i, i + 1));
            EXPECT_LE(LineDifference(img, columns, n - 1, 0), inside * 1.25 + 0.25)
                << (columns ? "left/right" : "top/bottom") << " seam";
        }
    }
}

// Sprites stand on a transparent surround with an opaque middle.
TEST(TextureFiles, SpritesAreOpaqueInTheMiddleAndClearAtTheCorners) {
    for (std::string_view name : {"coin", "star"}) {
        SCOPED_TRACE(std::string(name));
        const Image img = Generate(name);
        ASSERT_EQ(img.channels, 4);
        EXPECT_EQ(img.At(img.width / 2, img.height / 2)[3], 255);
        for (auto [x, y] : {std::pair{0, 0}, {img.width - 1, 0}, {0, img.height - 1}})
            EXPECT_EQ(img.At(x, y)[3], 0);
    }
}

// The road's kerbs sit on both edges and alternate red and white along it; the middle is grey.
TEST(TextureFiles, RoadHasKerbsOnItsEdgesAndAsphaltInTheMiddle) {
    const Image road = Generate("road");
    const int quarterTile = road.height / 16;  // half a kerb stripe
    auto reddish = [](const std::uint8_t* p) { return p[0] > p[1] + 60 && p[0] > p[2] + 60; };
    for (int x : {3, road.width - 4}) {
        EXPECT_TRUE(reddish(road.At(x, quarterTile)));
        EXPECT_FALSE(reddish(road.At(x, 3 * quarterTile)));
    }
    const std::uint8_t* middle = road.At(road.width / 4, road.height / 2);
    EXPECT_LT(std::abs(middle[0] - middle[2]), 20);
    EXPECT_LT(middle[0], 140);
}

TEST(TextureFiles, EverySurfaceMaterialHasAGeneratedTexture) {
    for (const SurfaceMaterialInfo& m : SurfaceMaterials()) {
        SCOPED_TRACE(std::string(m.name));
        EXPECT_FALSE(Generate(m.texture).pixels.empty());
        EXPECT_EQ(SurfaceTexturePath(m.material), TexturePath(m.texture));
        EXPECT_EQ(SurfaceMaterialFromName(m.name), m.material);
        EXPECT_GT(m.tileLength, 0);
    }
    EXPECT_EQ(SurfaceMaterialFromName("lava"), std::nullopt);
}

}  // namespace
}  // namespace sky::texgen

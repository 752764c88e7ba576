// The high quality smooths the stair steps of a slanted edge; the low one leaves them hard.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/render.h"
#include "platform/sdl/sdl.h"
#include "small_window.h"

namespace sky {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class EdgeSmoothingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Camera* camera = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSmallWindow(app, kWidth, kHeight, camera));
        unlit.shader = "Unlit";
        unlit.color = {1, 0, 0, 1};
    }
    void TearDown() override { RenderSettings::SetQuality(RenderSettings::Quality::Low); }

    // A red box drawn unlit, so that its pixels are pure red or black but for the blend.
    void Box(Vec3 at, Vec3 angles, Vec3 size) {
        GameObject& box = GameObject::Create("Box");
        box.transform().SetPosition(at);
        box.transform().SetEulerAngles(angles);
        box.transform().SetLocalScale(size);
        auto& renderer = box.AddComponent<MeshRenderer>();
        renderer.primitive = MeshRenderer::Primitive::Cube;
        renderer.color = {1, 0, 0, 1};
        renderer.sharedMaterial = &unlit;
    }

    // The red channel of a frame drawn at QUALITY.
    std::vector<int> Reds(RenderSettings::Quality quality) {
        RenderSettings::SetQuality(quality);
        const auto file = std::filesystem::temp_directory_path() /
                          ("edges-" + std::to_string(::getpid()) + ".png");
        app.RequestScreenshot(file);
        app.Render();
        int w = 0, h = 0, n = 0;
        unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
        std::filesystem::remove(file);
        EXPECT_TRUE(px && w == kWidth && h == kHeight);
        std::vector<int> reds;
        for (int i = 0; px && i < w * h; ++i) reds.push_back(px[i * 3]);
        stbi_image_free(px);
        return reds;
    }

    Engine engine;
    SdlApp app;
    Material unlit;
};

// Pixels neither black nor the box's full red: the blend along the box's edges.
long Blended(const std::vector<int>& reds) {
    long blended = 0;
    for (const int r : reds)
        if (r > 25 && r < 230) ++blended;
    return blended;
}

long Sum(const std::vector<int>& reds) {
    long sum = 0;
    for (const int r : reds) sum += r;
    return sum;
}

TEST_F(EdgeSmoothingTest, HighQualityBlendsSlantedEdges) {
    Box({0, 0, 10}, {0, 0, 30}, {4, 4, 4});
    const long low = Blended(Reds(RenderSettings::Quality::Low));
    const long high = Blended(Reds(RenderSettings::Quality::High));
    // The box's edges run about 250 pixels; smoothing blends most of them.
    EXPECT_LT(low, 20);
    EXPECT_GT(high, 120) << low << " blended without smoothing";
}

TEST_F(EdgeSmoothingTest, ThinLinesKeepTheirBrightness) {
    // Level bars about one and two pixels high: blending along an edge moves no colour across
    // it, so the picture holds as much red as without smoothing.
    Box({0, 0.5f, 10}, {0, 0, 0}, {6, 0.03f, 1});
    Box({0, -0.5f, 10}, {0, 0, 0}, {6, 0.07f, 1});
    const long low = Sum(Reds(RenderSettings::Quality::Low));
    const long high = Sum(Reds(RenderSettings::Quality::High));
    ASSERT_GT(low, 255 * 200) << "the bars are not drawn";
    EXPECT_GT(high, low * 19 / 20) << "low " << low << ", high " << high;
}

}  // namespace
}  // namespace sky

// The high quality smooths the stair steps of a slanted edge; the low one leaves them hard.
#include <stb/stb_image.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/render/render.h"
#include "platform/sdl/sdl.h"

namespace sky {
namespace {

constexpr int kWidth = 320, kHeight = 180;

// Pixels neither black nor the box's full red: the blend along the box's slanted edges.
long BlendedPixels(SdlApp& app) {
    const auto file =
        std::filesystem::temp_directory_path() / ("edges-" + std::to_string(::getpid()) + ".png");
    app.RequestScreenshot(file);
    app.Render();
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(file.c_str(), &w, &h, &n, 3);
    std::filesystem::remove(file);
    EXPECT_TRUE(px && w == kWidth && h == kHeight);
    long blended = 0;
    for (int i = 0; px && i < w * h; ++i) {
        const int r = px[i * 3];
        if (r > 25 && r < 230) ++blended;
    }
    stbi_image_free(px);
    return blended;
}

TEST(EdgeSmoothingTest, HighQualityBlendsSlantedEdges) {
    Engine engine;
    SdlApp app;
    SdlOptions options;
    options.width = kWidth;
    options.height = kHeight;
    std::string error;
    ASSERT_TRUE(app.Open(options, error)) << error;
    GameObject& eye = GameObject::Create("Eye");
    auto& camera = eye.AddComponent<Camera>();
    camera.clearFlags = Camera::ClearFlags::SolidColor;
    camera.backgroundColor = {0, 0, 0, 1};
    GameObject& box = GameObject::Create("Box");
    box.transform().SetPosition({0, 0, 10});
    box.transform().SetEulerAngles({0, 0, 30});
    box.transform().SetLocalScale({4, 4, 4});
    auto& renderer = box.AddComponent<MeshRenderer>();
    renderer.primitive = MeshRenderer::Primitive::Cube;
    renderer.color = {1, 0, 0, 1};
    Material unlit;
    unlit.shader = "Unlit";
    unlit.color = {1, 0, 0, 1};
    renderer.sharedMaterial = &unlit;

    RenderSettings::SetQuality(RenderSettings::Quality::Low);
    const long low = BlendedPixels(app);
    RenderSettings::SetQuality(RenderSettings::Quality::High);
    const long high = BlendedPixels(app);
    RenderSettings::SetQuality(RenderSettings::Quality::Low);
    // The box's edges run about 250 pixels; smoothing blends most of them.
    EXPECT_LT(low, 20);
    EXPECT_GT(high, 120) << low << " blended without smoothing";
}

}  // namespace
}  // namespace sky

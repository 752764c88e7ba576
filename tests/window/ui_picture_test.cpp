// What the interface draws of pictures and button rows: a sprite shows its texture's pixels (a
// name that would leave the texture folder shows none), and an icon with its label sits as one
// group centred on its button. Runs under a virtual X server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/render/render.h"
#include "platform/sdl/png_image.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/ui/ui.h"

namespace sky {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class UiPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = kWidth;
        options.height = kHeight;
        std::string error;
        ASSERT_TRUE(app.Open(options, error)) << error;
        auto& camera = GameObject::Create("Eye").AddComponent<Camera>();
        camera.clearFlags = Camera::ClearFlags::SolidColor;
        camera.backgroundColor = {0, 0, 0, 1};
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    // A rectangle of the given pixel size centred on the screen.
    static RectTransform& Centred(GameObject& o, Vec2 size) {
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = rt.anchorMax = {0.5f, 0.5f};
        rt.sizeDelta = size;
        return rt;
    }

    // The picture after newly shown panels have faded in; rows top down, RGB.
    gl::PngImage Draw() {
        app.Render();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        const auto file = std::filesystem::temp_directory_path() /
                          ("ui-picture-" + std::to_string(::getpid()) + ".png");
        app.RequestScreenshot(file);
        app.Render();
        EXPECT_FALSE(app.screenshotFailed());
        gl::PngImage shot = gl::LoadPng(file.string(), 3);
        std::filesystem::remove(file);
        EXPECT_EQ(shot.width, kWidth);
        EXPECT_EQ(shot.height, kHeight);
        if (shot.width != kWidth || shot.height != kHeight)
            shot.pixels.assign(kWidth * kHeight * 3, 0);
        return shot;
    }

    static const std::uint8_t* At(const gl::PngImage& p, int x, int y) {
        return &p.pixels[static_cast<std::size_t>((y * kWidth + x) * 3)];
    }

    Engine engine;
    SdlApp app;
    GameObject* canvas = nullptr;
};

TEST_F(UiPictureTest, ASpriteDrawsItsTexturesPixels) {
    const gl::PngImage coin =
        gl::LoadPng(std::string(SKYWAY_CONTENT_DIR) + "/textures/coin.png", 4);
    ASSERT_EQ(coin.width, 64);
    ASSERT_EQ(coin.height, 64);
    struct Case {
        const char* what;
        const char* sprite;
        float fill;
        bool picture;  // else the plain grey of the image's colour
    };
    const Case cases[] = {
        {"the whole coin", "coin", 1, true},
        {"the coin's left half (a horizontal fill)", "coin", 0.5f, true},
        {"a name that climbs out of the texture folder", "../textures/coin", 1, false},
        {"a missing file", "no_such_picture", 1, false},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create("Picture", canvas);
        Centred(o, {128, 128});
        auto& image = o.AddComponent<Image>();
        image.sprite = c.sprite;
        image.color = c.picture ? Color{1, 1, 1, 1} : Color{0.5f, 0.5f, 0.5f, 1};
        image.type = c.fill < 1 ? Image::Type::Filled : Image::Type::Simple;
        image.fillAmount = c.fill;
        const gl::PngImage shot = Draw();
        // The 128-pixel square spans columns 96-223 and rows 26-153 (top down): 2x2 per texel.
        int wrong = 0;
        for (int ty = 2; ty < 64; ty += 5)
            for (int tx = 2; tx < 64; tx += 5) {
                const std::uint8_t* got = At(shot, 96 + tx * 2 + 1, 26 + ty * 2 + 1);
                const std::uint8_t* texel =
                    &coin.pixels[static_cast<std::size_t>((ty * 64 + tx) * 4)];
                const bool shown = tx < 64 * c.fill;
                for (int ch = 0; ch < 3; ++ch) {
                    const int want = !shown ? 0 : c.picture ? texel[ch] * texel[3] / 255 : 128;
                    // Filtering blends neighbouring texels at the coin's edge and rim.
                    if (std::abs(got[ch] - want) > 48) ++wrong;
                }
            }
        EXPECT_LE(wrong, 6) << c.what;
        o.SetActive(false);
    }
}

TEST(SpriteNameTest, OnlyPlainFileNamesAreRead) {
    struct Case {
        const char* name;
        bool plain;
    };
    for (const Case c :
         {Case{"coin", true}, Case{"star_2-big", true}, Case{"", false}, Case{"../coin", false},
          Case{"/etc/passwd", false}, Case{"textures/coin", false}, Case{"coin.png", false},
          Case{"co\\in", false}})
        EXPECT_EQ(gl::SpriteTextures::PlainName(c.name), c.plain) << c.name;
}

TEST_F(UiPictureTest, AnIconAndItsLabelSitCentredOnTheButtonAsOneGroup) {
    // A wide button as the scenes build it: the icon in a square at the left end, the label in
    // the rest.
    GameObject& button = GameObject::Create("Button", canvas);
    Centred(button, {280, 80});
    button.AddComponent<Image>().color = {0, 0, 0.6f, 1};
    button.AddComponent<Button>();
    auto text = [&](const char* name, const char* glyphs, const char* font) -> RectTransform& {
        GameObject& o = GameObject::Create(name, &button);
        auto& rt = o.AddComponent<RectTransform>();
        auto& label = o.AddComponent<Text>();
        label.text = glyphs;
        label.font = font;
        label.fontSize = 36;
        label.resizeTextMaxSize = 36;
        return rt;
    };
    RectTransform& label = text("Text", "PLAY", "default");
    label.Fill();
    label.anchoredPosition = {32, 0};
    label.sizeDelta = {-64, 0};
    // The home glyph: its ink sits symmetric in its block.
    RectTransform& icon = text("Icon", "\uE88A", "icons");
    icon.anchorMin = icon.anchorMax = {0, 0.5f};
    icon.anchoredPosition = {40, 0};
    icon.sizeDelta = {50, 50};

    const gl::PngImage shot = Draw();
    // White ink in the button's rows, left and right of everything drawn on it.
    int left = kWidth, right = -1;
    for (int y = 60; y < 120; ++y)
        for (int x = 20; x < 300; ++x) {
            const std::uint8_t* c = At(shot, x, y);
            if (c[0] > 180 && c[1] > 180) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    ASSERT_GE(right, left) << "nothing white drawn";
    // The button spans columns 20-299.
    const int leftMargin = left - 20, rightMargin = 299 - right;
    EXPECT_NEAR(leftMargin, rightMargin, 6) << "from " << left << " to " << right;
    EXPECT_GT(right - left, 90) << "both the icon and the label";
}

}  // namespace
}  // namespace sky

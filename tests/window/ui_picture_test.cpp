// What the interface draws of pictures and button rows: a sprite shows its texture's pixels (a
// name that would leave the texture folder shows none), an icon with its label sits as one group
// centred on its button, a pedal looks pressed exactly while the car gets it, and particles on
// the screen take their shapes. Runs under a virtual X server.
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/sdl/png_image.h"
#include "platform/sdl/sdl.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/ui/ui.h"
#include "small_window.h"

namespace sky {
namespace {

constexpr int kWidth = 320, kHeight = 180;

class UiPictureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Camera* camera = nullptr;
        ASSERT_NO_FATAL_FAILURE(OpenSmallWindow(app, kWidth, kHeight, camera));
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

// A round radial fill, as the speed dial and the air-time badge are: a share of a circle,
// clockwise from the top, and never its square, full or not.
TEST_F(UiPictureTest, ARoundRadialFillStaysInsideItsCircle) {
    GameObject& dial = GameObject::Create("Dial", canvas);
    Centred(dial, {160, 160});
    auto& image = dial.AddComponent<Image>();
    image.color = {1, 0.8f, 0, 1};
    image.type = Image::Type::Filled;
    image.fillMethod = Image::FillMethod::Radial360;
    image.round = true;
    auto lit = [](const std::uint8_t* c) { return c[0] > 150 && c[1] > 100; };
    // Points from the dial's centre (160, 90), rows growing downwards.
    const int cx = kWidth / 2, cy = kHeight / 2;
    struct Case {
        float fill;
        bool right, left, corner;  // 50 px right and left of the centre, the box's corner
    };
    for (const Case& c : {Case{0.5f, true, false, false}, Case{1.0f, true, true, false},
                          Case{1.5f, true, true, false}}) {
        image.fillAmount = c.fill;
        const gl::PngImage shot = Draw();
        EXPECT_EQ(lit(At(shot, cx + 50, cy)), c.right) << "fill " << c.fill;
        EXPECT_EQ(lit(At(shot, cx - 50, cy)), c.left) << "fill " << c.fill;
        EXPECT_EQ(lit(At(shot, cx + 74, cy - 74)), c.corner) << "fill " << c.fill;
    }
}

TEST_F(UiPictureTest, APedalLooksPressedWhileTheFingerOnItDrivesTheCar) {
    EventSystem events;
    auto make = [&](const char* name, float x, bool whileHeld) -> Button& {
        GameObject& o = GameObject::Create(name, canvas);
        Centred(o, {80, 80}).anchoredPosition = {x, 0};
        o.AddComponent<Image>().color = {0.2f, 0.8f, 0.3f, 1};
        auto& button = o.AddComponent<Button>();
        button.whileHeld = whileHeld;
        return button;
    };
    Button& gas = make("Gas", -80, true);
    Button& play = make("Play", 80, false);
    // Screen points (top down) on the pedal, on the plain button and on neither.
    const Vec2 onGas{80, 90}, onPlay{240, 90}, away{160, 20};
    auto green = [&](const gl::PngImage& shot, Vec2 at) {
        return static_cast<int>(At(shot, static_cast<int>(at.x), static_cast<int>(at.y))[1]);
    };
    const gl::PngImage idle = Draw();
    const int gasIdle = green(idle, onGas), playIdle = green(idle, onPlay);
    ASSERT_GT(gasIdle, 120);
    ASSERT_GT(playIdle, 120);

    struct Case {
        const char* what;
        Vec2 down, now;
        bool gasLooksPressed, playLooksPressed;
    };
    const Case cases[] = {
        {"a finger resting on the pedal", onGas, onGas, true, false},
        {"a finger that slid off the pedal: the car coasts", onGas, away, false, false},
        {"a finger that slid onto the pedal: the car drives", away, onGas, true, false},
        {"a finger resting on a plain button", onPlay, onPlay, false, true},
        {"a finger that slid onto a plain button, which a release would not click", away, onPlay,
         false, false},
    };
    for (const Case& c : cases) {
        Input::TouchDown(1, c.down);
        engine.Frame();
        Input::TouchMove(1, c.now);
        engine.Frame();
        const gl::PngImage shot = Draw();
        // The pressed tint darkens the button's colour by about a quarter.
        const bool gasDark = green(shot, onGas) < gasIdle * 0.85f;
        const bool playDark = green(shot, onPlay) < playIdle * 0.85f;
        EXPECT_EQ(gasDark, c.gasLooksPressed) << c.what;
        EXPECT_EQ(gasDark, gas.held()) << c.what << ": the look is not what the car gets";
        EXPECT_EQ(playDark, c.playLooksPressed) << c.what;
        Input::TouchUp(1);
        engine.Frame();
        const gl::PngImage after = Draw();
        EXPECT_GE(green(after, onGas), gasIdle * 0.95f) << c.what << ", let go";
        EXPECT_GE(green(after, onPlay), playIdle * 0.95f) << c.what << ", let go";
    }
    EXPECT_FALSE(play.pressed());
}

TEST_F(UiPictureTest, ScreenParticlesDrawAsStreaksAlongTheirFlightAndAsPaperRectangles) {
    struct Case {
        const char* what;
        ParticleEffect::Shape shape;
        float size;
        bool alongFlight;  // a line along its flight
        bool rectangle;    // else round
    };
    const Case cases[] = {
        {"a spark", ParticleEffect::Shape::Streak, 6, true, false},
        {"a piece of confetti", ParticleEffect::Shape::Paper, 40, false, true},
        {"a puff", ParticleEffect::Shape::Puff, 24, false, false},
    };
    for (const Case& c : cases) {
        GameObject& o = GameObject::Create("Effect");
        o.SetActive(false);
        o.transform().SetPosition({kWidth / 2.0f, kHeight / 2.0f, 0});
        auto& fx = o.AddComponent<ParticleEffect>();
        fx.onScreen = true;
        fx.shape = c.shape;
        fx.burstCount = 1;
        fx.startSize = c.size;
        fx.startSpeed = 250;
        fx.streakSeconds = 0.16f;
        fx.gravity = 0;
        fx.lifetime = 1;
        fx.startColor = {1, 1, 1, 1};
        o.SetActive(true);
        fx.Step(0.1f);
        ASSERT_EQ(fx.particles().size(), 1u) << c.what;
        const Vec3 v = fx.particles()[0].velocity;
        const Vec3 at = fx.particles()[0].position;
        const gl::PngImage shot = Draw();
        o.SetActive(false);
        // The inked pixels about the particle, rows running downwards.
        std::vector<Vec2> ink;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x)
                if (At(shot, x, y)[0] >= 24)
                    ink.push_back({static_cast<float>(x) - at.x,
                                   static_cast<float>(y) - (static_cast<float>(kHeight) - at.y)});
        ASSERT_GT(ink.size(), 10u) << c.what << ": nothing drawn";
        // Spread along and across a direction.
        auto spread = [&](float angle, float& alongMin, float& along, float& across) {
            const float ax = std::cos(angle), ay = std::sin(angle);
            float lo = 1e9f, hi = -1e9f, lo2 = 1e9f, hi2 = -1e9f;
            for (const Vec2 p : ink) {
                lo = std::min(lo, p.x * ax + p.y * ay);
                hi = std::max(hi, p.x * ax + p.y * ay);
                lo2 = std::min(lo2, -p.x * ay + p.y * ax);
                hi2 = std::max(hi2, -p.x * ay + p.y * ax);
            }
            alongMin = lo;
            along = hi - lo + 1;
            across = hi2 - lo2 + 1;
        };
        float alongMin = 0, along = 0, across = 0;
        if (c.alongFlight) {
            spread(std::atan2(-v.y, v.x), alongMin, along, across);
            EXPECT_GT(along, 3 * across) << c.what;
            EXPECT_LT(alongMin, -0.5f * along) << c.what << ": it trails behind";
            continue;
        }
        // A rectangle fills about nine tenths of the tightest box about its pixels, a round
        // shape at most about four fifths (pi / 4 without its soft rim).
        float tightest = 1e9f;
        for (int degrees = 0; degrees < 90; ++degrees) {
            spread(static_cast<float>(degrees) * 3.14159265f / 180, alongMin, along, across);
            tightest = std::min(tightest, along * across);
        }
        const float fill = static_cast<float>(ink.size()) / tightest;
        if (c.rectangle)
            EXPECT_GT(fill, 0.84f) << c.what;
        else
            EXPECT_LT(fill, 0.84f) << c.what;
    }
}

}  // namespace
}  // namespace sky

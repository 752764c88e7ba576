// What the window draws each frame and when: nothing under an opaque full-screen layer, frames
// paced to the target even where the buffer swap does not wait for the display, and touches
// placed on the screen in the frame a new density is announced.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "platform/core/screen.h"
#include "platform/input/input.h"
#include "platform/render/render.h"
#include "platform/sdl/sdl.h"
#include "platform/ui/ui.h"

namespace sky {
namespace {

class FrameTest : public ::testing::Test {
  protected:
    void SetUp() override {
        SdlOptions options;
        options.width = 320;
        options.height = 180;
        std::string error;
        ASSERT_TRUE(app.Open(options, error)) << error;
        GameObject::Create("Eye").AddComponent<Camera>();
        GameObject::Create("Box").AddComponent<MeshShape>();
        canvas = &GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
    }

    Image& Layer(Vec2 anchorMin, Vec2 anchorMax, Color color) {
        GameObject& o = GameObject::Create("Layer", canvas);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchorMin = anchorMin;
        rt.anchorMax = anchorMax;
        rt.sizeDelta = {0, 0};
        auto& image = o.AddComponent<Image>();
        image.color = color;
        return image;
    }

    Engine engine;
    EventSystem events;
    SdlApp app;
    GameObject* canvas = nullptr;
};

TEST_F(FrameTest, TheSceneIsNotDrawnUnderAnOpaqueFullScreenLayer) {
    struct Case {
        const char* what;
        Vec2 min, max;
        float alpha;
        bool sprite;
        bool sceneDrawn;
    };
    const Case cases[] = {
        {"opaque over the whole screen", {0, 0}, {1, 1}, 1, false, false},
        {"dimmed over the whole screen", {0, 0}, {1, 1}, 0.6f, false, true},
        {"opaque over half the screen", {0, 0}, {0.5f, 1}, 1, false, true},
        {"a picture, which may have holes", {0, 0}, {1, 1}, 1, true, true},
    };
    app.Render();
    EXPECT_TRUE(app.sceneDrawn()) << "with no layer";
    for (const Case& c : cases) {
        Image& layer = Layer(c.min, c.max, {0.2f, 0.2f, 0.3f, c.alpha});
        if (c.sprite) layer.sprite = "panel";
        app.Render();
        EXPECT_EQ(app.sceneDrawn(), c.sceneDrawn) << c.what;
        layer.gameObject().SetActive(false);
    }
    // An opaque layer with a dimmed one over it still hides the scene.
    Layer({0, 0}, {1, 1}, {0, 0, 0, 1});
    Layer({0.2f, 0.2f}, {0.8f, 0.8f}, {0, 0, 0, 0.5f});
    app.Render();
    EXPECT_FALSE(app.sceneDrawn());
}

TEST_F(FrameTest, FramesKeepTheTargetRateWhenTheSwapDoesNotWait) {
    // The virtual display's swap returns at once: without pacing these frames take no time.
    struct Case {
        int vSyncCount, targetFrameRate;
        double minSeconds;
    };
    for (const Case c : {Case{0, 30, 20 / 30.0}, Case{1, -1, 20 / 75.0}}) {
        Time::SetVSyncCount(c.vSyncCount);
        app.NextFrameSeconds(c.targetFrameRate);
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) {
            app.BeginFrame();
            app.Render();
            app.NextFrameSeconds(c.targetFrameRate);
        }
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // A lower bound only: a loaded machine makes frames slower, never faster.
        EXPECT_GE(took, c.minSeconds * 0.95) << "vsync " << c.vSyncCount;
    }
    Time::SetVSyncCount(0);
}

TEST_F(FrameTest, ATouchInTheFrameAfterADensityChangeLandsUnderTheFinger) {
    // The browser changes its drawing scale by a new density; the screen is announced again at
    // the next frame, and a finger that comes down before then must still be placed by it.
    app.Render();
    app.SetDpi(240);
    Input::Reset();
    SDL_Event down{};
    down.type = SDL_FINGERDOWN;
    down.tfinger.fingerId = 7;
    down.tfinger.x = 0.25f;
    down.tfinger.y = 0.5f;
    ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
    app.BeginFrame();
    Input::ApplyFrameEvents();
    ASSERT_EQ(Input::touchCount(), 1);
    const Vec2 at = Input::GetTouch(0).position;
    EXPECT_NEAR(at.x, 80, 1) << "a quarter of 320 across";
    EXPECT_NEAR(at.y, 90, 1) << "half of 180 up";
    app.Render();
    EXPECT_FLOAT_EQ(Screen::dpi(), 240) << "the new density is announced at the next frame";
    Input::Reset();
}

}  // namespace
}  // namespace sky

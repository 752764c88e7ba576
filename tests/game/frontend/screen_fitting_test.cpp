// Canvases fitted to the device's pixel size; the run-long first-frame flag.
#include <gtest/gtest.h>

#include "frontend/screen_resolution.h"
#include "frontend/set_canvas_size.h"

namespace sky {
namespace {

// Both tests build a scene with Engine::Build and then step it with Engine::Frame, so that state
// can be compared before and after the first frame. The first reads the scaler's reference
// resolution; the second follows the static flag and instance of ScreenResolution through two
// scene loads.
TEST(ScreenFitting, FitsTheScalerToTheScreenWhenTheSceneStarts) {
    Engine engine;
    Screen::Set(2400, 1080, 400);
    CanvasScaler* scaler = nullptr;
    engine.Build([&] {
        GameObject& canvas = GameObject::Create("Canvas");
        scaler = &canvas.AddComponent<CanvasScaler>();
        scaler->matchWidthOrHeight = 1;
        canvas.AddComponent<SetCanvasSize>().CanvasScalar = scaler;
    });
    // Build alone does not fit the canvas: the old value stands until the first frame has run.
    EXPECT_EQ(scaler->referenceResolution, (Vec2{1920, 1080}));
    engine.Frame();
    EXPECT_EQ(scaler->referenceResolution, (Vec2{2400, 1080}));
    EXPECT_FLOAT_EQ(scaler->matchWidthOrHeight, 1);
    // Later changes of the screen are not followed while the scene runs.
    Screen::Set(1280, 720, 160);
    engine.Frame();
    EXPECT_EQ(scaler->referenceResolution, (Vec2{2400, 1080}));
    // Screen is static state that outlives this engine, so the size is set again for whatever runs
    // next.
    Screen::Set(1920, 1080, 160);
}

TEST(ScreenFitting, TheFirstFrameFlagRisesOnceAndTheHolderSurvivesLoads) {
    Engine engine;
    engine.RegisterScene(1, [] { GameObject::Create("Menu"); });
    // The flag is static too; a true left by an earlier engine would hide its rise.
    ScreenResolution::isDone = false;
    engine.Build([] { GameObject::Create("ScreenResolution").AddComponent<ScreenResolution>(); });
    EXPECT_FALSE(ScreenResolution::isDone);
    engine.Frame();
    EXPECT_TRUE(ScreenResolution::isDone);
    ScreenResolution* holder = ScreenResolution::instance;
    engine.LoadScene(1);
    engine.Frame();
    engine.LoadScene(1);
    engine.Frame();
    EXPECT_EQ(ScreenResolution::instance, holder);
    EXPECT_NE(engine.FindObject("ScreenResolution", true), nullptr);
    EXPECT_TRUE(ScreenResolution::isDone);
}

}  // namespace
}  // namespace sky

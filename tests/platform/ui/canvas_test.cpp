// The canvas scaler: reference resolution and the width-or-height match.
#include "ui_fixture.h"

namespace sky::testing {
namespace {

using CanvasTest = UiTest;

TEST_F(CanvasTest, ScalerFitsTheReferenceResolution) {
    struct Case {
        int width, height;
        // 0 follows the width, 1 the height, and values between them mix the two.
        float match;
        float scale;
    };
    // The expected scale is (width / 1920)^(1 - match) × (height / 1080)^match. For 1920 by 1440
    // at 0.5 that is the root of 1 × 4/3, about 1.1547. In the last case 2 and 0.5 cancel to 1,
    // where a plain average would give 1.25.
    const Case cases[] = {
        {1920, 1080, 0.5f, 1},     {1280, 720, 0, 2.0f / 3},  {1280, 720, 1, 2.0f / 3},
        {1920, 1440, 0, 1},        {1920, 1440, 1, 4.0f / 3}, {1920, 1440, 0.5f, 1.1547005f},
        {2560, 1080, 0, 4.0f / 3}, {2560, 1080, 1, 1},        {2560, 1080, 0.5f, 1.1547005f},
        {3840, 540, 0.5f, 1},  // twice as wide and half as high
    };
    GameObject& object = MakeCanvas("Canvas");
    auto& scaler = *object.GetComponent<CanvasScaler>();
    const auto& canvas = *object.GetComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " match " << c.match);
        Screen::Set(c.width, c.height, 160);
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.ComputeScale(), c.scale, 1e-5);
        // Read without a frame in between, so the canvas has to follow the screen and the match at
        // once.
        EXPECT_NEAR(canvas.scaleFactor(), c.scale, 1e-5);
    }
}

TEST_F(CanvasTest, ConstantPixelSizeAndMissingScalerKeepTheirFactor) {
    Screen::Set(1280, 720, 160);
    GameObject& object = MakeCanvas("Canvas");
    auto& scaler = *object.GetComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ConstantPixelSize;
    // The screen of 1280 by 720 would scale to 2/3 in the other mode. Here it must have no say.
    scaler.scaleFactor = 2;
    EXPECT_FLOAT_EQ(object.GetComponent<Canvas>()->scaleFactor(), 2);

    GameObject& plain = GameObject::Create("Plain");
    EXPECT_FLOAT_EQ(plain.AddComponent<Canvas>().scaleFactor(), 1);
}

TEST_F(CanvasTest, ActiveCanvasesComeInSortingOrder) {
    GameObject& top = MakeCanvas("Top", 5);
    GameObject& bottom = MakeCanvas("Bottom", -1);
    GameObject& hidden = MakeCanvas("Hidden", 0);
    hidden.SetActive(false);
    // A canvas below another canvas is left out of the list, even with the highest order of the
    // four.
    MakeCanvas("Nested", 9).SetParent(&top);
    const auto canvases = Canvas::ActiveCanvases();
    // An assertion, so that a wrong count stops the test before the list is indexed.
    ASSERT_EQ(canvases.size(), 2u);
    EXPECT_EQ(&canvases[0]->gameObject(), &bottom);
    EXPECT_EQ(&canvases[1]->gameObject(), &top);
}

}  // namespace
}  // namespace sky::testing

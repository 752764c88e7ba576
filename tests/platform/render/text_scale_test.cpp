// Label sizes on screen follow the same scale as their rectangles, at any window size.
#include "platform/render/text_scale.h"

#include "../ui/ui_fixture.h"

namespace sky::testing {
namespace {

using TextScaleTest = UiTest;

TEST_F(TextScaleTest, FontSizeScalesLikeTheRectangleAtEveryWindowSize) {
    struct Case {
        int width, height;
        float panelScale;  // the panel's own scale, as its opening tween leaves it
        float factor;      // screen pixels per canvas unit
    };
    const Case cases[] = {
        {640, 360, 1, 1.0f / 3},    {1280, 720, 1, 2.0f / 3}, {1920, 1080, 1, 1},
        {640, 360, 0.5f, 1.0f / 3}, {1920, 1080, 0.5f, 1},    {2560, 1080, 1, 1.1547005f},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = Rect("Panel", canvas, {}, {600, 300});
    RectTransform& label = Rect("Label", panel.gameObject(), {0, 50}, {400, 80});
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.width << "x" << c.height << " panel scale " << c.panelScale);
        Screen::Set(c.width, c.height, 160);
        panel.transform().SetLocalScale({c.panelScale, c.panelScale, 1});
        const float scale = UiPixelScale(label);
        EXPECT_NEAR(scale, c.factor * c.panelScale, 1e-5);
        // The label's height and a font size of the same units land on the same pixels.
        EXPECT_NEAR(label.ScreenRectOnScreen().height, 80 * scale, 1e-3);
        EXPECT_EQ(TextPixelSize(80, scale), std::lround(80 * scale));
    }
}

TEST_F(TextScaleTest, EmptyRectanglesAndTinySizes) {
    Screen::Set(640, 360, 160);
    GameObject& canvas = MakeCanvas("Canvas");
    // A point-sized element still gets its canvas's factor rather than a division by zero.
    RectTransform& point = Rect("Point", canvas, {10, 10}, {0, 0});
    EXPECT_NEAR(UiPixelScale(point), 1.0f / 3, 1e-5);
    // Text never vanishes to a zero-pixel font, whatever the scale.
    EXPECT_EQ(TextPixelSize(2, 1.0f / 3), 1);
    EXPECT_EQ(TextPixelSize(0, 1), 1);
    EXPECT_EQ(TextPixelSize(48, 1.0f / 3), 16);
}

}  // namespace
}  // namespace sky::testing

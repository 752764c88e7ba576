// Rectangle layout: anchors, pivot, size, nesting and scale, on canvases of any scale.
#include "ui_fixture.h"

namespace sky::testing {
namespace {

// Lays rectangles out under a canvas and checks where they land, with x and y counted from the
// bottom-left corner and y pointing up. RectCase holds one row of layout inputs with its expected
// result, and ExpectRect compares the four numbers within a thousandth. Tests make the canvas
// first because the elements are created as its children, then set layout fields directly and read
// the rectangle back. ScreenRectOnScreen answers in pixels after scaling, while LocalRect answers
// in canvas units.
struct RectCase {
    const char* name;
    // With equal anchors, size is the full size. With anchors apart it is added to the span
    // between them, so -20 across a 1920 span gives a width of 1900.
    Vec2 anchorMin, anchorMax, pivot, position, size;
    ScreenRect expected;  // on a 1920 x 1080 screen at scale 1
};

void ExpectRect(const ScreenRect& got, const ScreenRect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3);
    EXPECT_NEAR(got.y, want.y, 1e-3);
    EXPECT_NEAR(got.width, want.width, 1e-3);
    EXPECT_NEAR(got.height, want.height, 1e-3);
}

using RectTransformTest = UiTest;

TEST_F(RectTransformTest, AnchorsPivotAndSizePlaceTheRectangle) {
    // The pivot lands on the anchor point plus the position, and the pivot's fraction of the size
    // lies to its left and below. For the top-right row that gives 1920 - 5 - 100 = 1815 and 1080
    // - 5 - 50 = 1025.
    const RectCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 100},
         {910, 490, 100, 100}},
        {"moved from the centre",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {100, -50},
         {100, 100},
         {1010, 440, 100, 100}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {200, 50}, {10, 20, 200, 50}},
        {"top-right corner, pivot there",
         {1, 1},
         {1, 1},
         {1, 1},
         {-5, -5},
         {100, 50},
         {1815, 1025, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -40},
         {10, 20, 1900, 1040}},
        {"stretched across the top",
         {0, 1},
         {1, 1},
         {0.5f, 1},
         {0, 0},
         {0, 80},
         {0, 1000, 1920, 80}},
        {"pivot moves the rectangle off its anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 1},
         {0, 0},
         {100, 40},
         {960, 500, 100, 40}},
    };
    GameObject& canvas = MakeCanvas("Canvas");
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform& rt = Rect(c.name, canvas);
        rt.anchorMin = c.anchorMin;
        rt.anchorMax = c.anchorMax;
        rt.pivot = c.pivot;
        rt.anchoredPosition = c.position;
        rt.sizeDelta = c.size;
        ExpectRect(rt.ScreenRectOnScreen(), c.expected);
        // At scale 1 a canvas unit is one pixel, so both calls must agree.
        ExpectRect(rt.LocalRect(), c.expected);
    }
}

TEST_F(RectTransformTest, NestedRectanglesAnchorInTheirParent) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& panel = Rect("Panel", canvas);
    panel.anchorMin = panel.anchorMax = panel.pivot = {0, 0};
    panel.anchoredPosition = {100, 100};
    panel.sizeDelta = {400, 200};
    // The panel spans x 100 to 500 and y 100 to 300. Its centre is (300, 200), so a 100 by 50
    // child starts at (250, 175).
    RectTransform& centred = Rect("Centred", panel.gameObject(), {0, 0}, {100, 50});
    RectTransform& corner = Rect("Corner", panel.gameObject(), {0, 0}, {40, 40});
    // The top-right corners of child and panel meet at (500, 300), which puts the child's start at
    // (460, 260).
    corner.anchorMin = corner.anchorMax = corner.pivot = {1, 1};
    // Stretched over a 40 by 40 parent, a size of -10 leaves 30, with a margin of 5 on each side.
    RectTransform& deeper = Rect("Deeper", corner.gameObject(), {0, 0}, {-10, -10});
    deeper.anchorMin = {0, 0};
    deeper.anchorMax = {1, 1};

    ExpectRect(centred.ScreenRectOnScreen(), {250, 175, 100, 50});
    ExpectRect(corner.ScreenRectOnScreen(), {460, 260, 40, 40});
    ExpectRect(deeper.ScreenRectOnScreen(), {465, 265, 30, 30});
}

TEST_F(RectTransformTest, ScaleActsAboutThePivotAndCarriesToChildren) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& grown = Rect("Grown", canvas);
    grown.transform().SetLocalScale({2, 2, 1});
    // Doubling about the centre (960, 540) moves the start to 960 - 100 = 860 and 540 - 100 = 440.
    ExpectRect(grown.ScreenRectOnScreen(), {860, 440, 200, 200});
    // Local units are before scaling.
    ExpectRect(grown.LocalRect(), {910, 490, 100, 100});

    RectTransform& corner = Rect("Corner", canvas, {0, 0}, {100, 100});
    corner.anchorMin = corner.anchorMax = corner.pivot = {0, 0};
    corner.transform().SetLocalScale({0.5f, 0.5f, 1});
    // Shrinks towards its pivot.
    ExpectRect(corner.ScreenRectOnScreen(), {0, 0, 50, 50});

    RectTransform& half = Rect("Half", canvas, {0, 0}, {200, 200});
    half.transform().SetLocalScale({0.5f, 0.5f, 1});
    RectTransform& badge = Rect("Badge", half.gameObject(), {0, 0}, {50, 50});
    // The badge hangs from its parent's scaled top-right corner at (1010, 590). The parent's
    // factor also halves 50 to 25, hence 985 and 565.
    badge.anchorMin = badge.anchorMax = badge.pivot = {1, 1};
    ExpectRect(half.ScreenRectOnScreen(), {910, 490, 100, 100});
    ExpectRect(badge.ScreenRectOnScreen(), {985, 565, 25, 25});
}

TEST_F(RectTransformTest, CanvasScaleMapsUnitsToPixels) {
    // Against the 1920 by 1080 reference both axes give 2/3, so the match setting cannot change
    // the result. 300 units become 200 pixels, and x 810 becomes 540.
    Screen::Set(1280, 720, 160);
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& rt = Rect("Box", canvas, {0, 0}, {300, 150});
    ExpectRect(rt.LocalRect(), {810, 465, 300, 150});
    ExpectRect(rt.ScreenRectOnScreen(), {540, 310, 200, 100});
    RectTransform& full = Rect("Full", canvas);
    full.Fill();
    ExpectRect(full.ScreenRectOnScreen(), {0, 0, 1280, 720});
}

TEST_F(RectTransformTest, OffsetsAndAnchoredPositionDescribeTheSameRectangle) {
    GameObject& canvas = MakeCanvas("Canvas");
    RectTransform& badge = Rect("Badge", canvas);
    // Offsets are corners measured from the anchor point, so the same offsets must give the same
    // rectangle whichever pivot is set beforehand.
    for (Vec2 pivot : {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 0.25f}}) {
        SCOPED_TRACE(::testing::Message() << "pivot " << pivot.x << "," << pivot.y);
        badge.pivot = pivot;
        badge.SetOffsets({35, 35}, {75, 60});
        EXPECT_EQ(badge.sizeDelta, (Vec2{40, 25}));
        EXPECT_NEAR(badge.offsetMin().x, 35, 1e-4);
        EXPECT_NEAR(badge.offsetMin().y, 35, 1e-4);
        EXPECT_NEAR(badge.offsetMax().x, 75, 1e-4);
        EXPECT_NEAR(badge.offsetMax().y, 60, 1e-4);
        // The anchor point is the screen centre: 960 + 35 = 995 and 540 + 35 = 575.
        ExpectRect(badge.ScreenRectOnScreen(), {995, 575, 40, 25});
    }
}

}  // namespace
}  // namespace sky::testing

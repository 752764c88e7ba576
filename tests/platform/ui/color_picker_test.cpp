// The colour picker: HSV conversion, reading and setting the colour, its layout and drags.
#include "platform/ui/color_picker.h"

#include <gtest/gtest.h>

#include "ui_fixture.h"

namespace sky::testing {
namespace {

// Compares channel by channel with a small tolerance, since a trip through HSV and back rounds.
void ExpectColor(Color got, Color want) {
    EXPECT_NEAR(got.r, want.r, 1e-4f);
    EXPECT_NEAR(got.g, want.g, 1e-4f);
    EXPECT_NEAR(got.b, want.b, 1e-4f);
    EXPECT_NEAR(got.a, want.a, 1e-4f);
}

TEST(ColorPickerHsv, ConvertsBothWays) {
    struct Case {
        Color rgb;
        float h, s, v;
    };
    // Hue is a fraction of a full turn, so green is 1/3. For {0.5, 0.25, 0.25} the value is the
    // largest channel, 0.5, and the saturation is (0.5 - 0.25) / 0.5 = 0.5. White and black have
    // no hue of their own and read as 0.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, 1, 1},        {{0, 1, 0, 1}, 1.0f / 3, 1, 1},
        {{0, 0, 1, 1}, 2.0f / 3, 1, 1}, {{1, 1, 0, 1}, 1.0f / 6, 1, 1},
        {{1, 0, 1, 1}, 5.0f / 6, 1, 1}, {{0.5f, 0.25f, 0.25f, 1}, 0, 0.5f, 0.5f},
        {{1, 1, 1, 1}, 0, 0, 1},        {{0, 0, 0, 1}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        // Outside the range of results, so an output that is left unwritten fails its check.
        float h = -1, s = -1, v = -1;
        ColorPicker::RgbToHsv(c.rgb, h, s, v);
        EXPECT_NEAR(h, c.h, 1e-4f);
        EXPECT_NEAR(s, c.s, 1e-4f);
        EXPECT_NEAR(v, c.v, 1e-4f);
        ExpectColor(ColorPicker::HsvToRgb(c.h, c.s, c.v), c.rgb);
    }
    // Hues wrap round the ring.
    ExpectColor(ColorPicker::HsvToRgb(1.0f, 1, 1), {1, 0, 0, 1});
    // -2/3 plus one full turn is 1/3, which is green.
    ExpectColor(ColorPicker::HsvToRgb(-2.0f / 3, 1, 1), {0, 1, 0, 1});
}

// A 400 by 400 picker in the middle of the canvas, driven by real pointer input. Press, Drag and
// Release each run a frame, because the picker acts on the input when the engine steps.
class ColorPickerTest : public UiTest {
  protected:
    ColorPickerTest() {
        engine.Build([&] {
            GameObject& canvas = MakeCanvas("Canvas");
            RectTransform& rt = Rect("Picker", canvas, {0, 0}, {400, 400});
            picker = &rt.gameObject().AddComponent<ColorPicker>();
            // A share of the outer radius: with a radius of 200 the ring is 50 wide and its inner
            // edge lies at 150.
            picker->ringWidth = 0.25f;
            // Created after the picker, so it lies above it, but parked 700 to the right, clear of
            // the ring, until a test moves it over.
            cover = &MakeImage("Cover", canvas, {700, 0}, {200, 200});
        });
        engine.Frame();
    }
    // Destroys the objects while the fixture's own members still exist; the base class is torn
    // down only after this.
    ~ColorPickerTest() override { engine.DestroyAll(); }

    void Press(Vec2 p) {
        Input::PointerDown(p);
        engine.Frame();
    }
    void Drag(Vec2 p) {
        Input::PointerMove(p);
        engine.Frame();
    }
    void Release() {
        Input::PointerUp();
        engine.Frame();
    }

    ColorPicker* picker = nullptr;
    Image* cover = nullptr;
    const Vec2 centre{960, 540};
};

TEST_F(ColorPickerTest, SetColourReadsBackTheSameColourAndGreysKeepTheHue) {
    picker->SetColor({0.2f, 0.4f, 0.6f, 0.5f});
    ExpectColor(picker->GetColor(), {0.2f, 0.4f, 0.6f, 0.5f});
    const float hue = picker->hue;
    // A grey converts to hue 0. The picker keeps the hue it had, here 7/12, so passing through
    // grey does not turn the ring back to red.
    picker->SetColor({0.3f, 0.3f, 0.3f, 1});
    EXPECT_FLOAT_EQ(picker->hue, hue);
    ExpectColor(picker->GetColor(), {0.3f, 0.3f, 0.3f, 1});
}

TEST_F(ColorPickerTest, LayoutFitsTheRectangleAndPutsTheHueCornerAtTheHue) {
    // A quarter turn points straight up, so the hue corner is 150 above the centre, on the inner
    // edge. The handle sits in the middle of the band, at 175.
    picker->hue = 0.25f;
    const ColorPicker::Layout l = picker->ComputeLayout();
    EXPECT_NEAR(l.centre.x, centre.x, 1e-3f);
    EXPECT_NEAR(l.centre.y, centre.y, 1e-3f);
    EXPECT_NEAR(l.outerRadius, 200, 1e-3f);
    EXPECT_NEAR(l.innerRadius, 150, 1e-3f);
    EXPECT_NEAR(l.hueCorner.x, centre.x, 1e-2f);
    EXPECT_NEAR(l.hueCorner.y, centre.y + 150, 1e-2f);
    EXPECT_NEAR(l.hueHandle.y, centre.y + 175, 1e-2f);
}

TEST_F(ColorPickerTest, DraggingOnTheRingTurnsTheHueAndKeepsGoingOffTheRing) {
    Press({centre.x, centre.y + 175});  // top of the ring: a quarter turn
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::Ring);
    EXPECT_NEAR(picker->hue, 0.25f, 1e-4f);
    // Once a drag has begun on the ring only the angle counts, not the distance from the centre.
    Drag({centre.x - 500, centre.y});  // far outside, due left: half a turn
    EXPECT_NEAR(picker->hue, 0.5f, 1e-4f);
    ExpectColor(picker->GetColor(), ColorPicker::HsvToRgb(0.5f, picker->saturation, picker->value));
    Release();
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::None);
    // A quarter turn on from there, at the bottom of the ring. With the pointer up this move must
    // not change the hue.
    Drag({centre.x, centre.y - 175});
    EXPECT_NEAR(picker->hue, 0.5f, 1e-4f);
}

TEST_F(ColorPickerTest, TheTriangleCornersGiveFullColourWhiteAndBlack) {
    picker->hue = 0;
    picker->saturation = 0.5f;
    picker->value = 0.5f;
    const ColorPicker::Layout l = picker->ComputeLayout();
    // One hundredth of the way to the centre, so the press falls inside the triangle and not on
    // the corner it shares with the ring. The tolerance of 0.02 below allows for that step.
    const Vec2 inward = (l.centre - l.hueCorner) * 0.01f;
    Press(l.hueCorner + inward);
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::Triangle);
    EXPECT_NEAR(picker->saturation, 1, 0.02f);
    EXPECT_NEAR(picker->value, 1, 0.02f);
    Drag(l.whiteCorner);
    EXPECT_NEAR(picker->saturation, 0, 1e-3f);
    EXPECT_NEAR(picker->value, 1, 1e-3f);
    // Past the black corner the nearest mix is black.
    Drag(l.blackCorner + (l.blackCorner - l.centre));
    EXPECT_NEAR(picker->value, 0, 1e-3f);
    // Drags in the triangle leave the hue alone, even at black, where the colour itself no longer
    // shows one.
    EXPECT_FLOAT_EQ(picker->hue, 0);
    // The marker follows the picked mix.
    const ColorPicker::Layout after = picker->ComputeLayout();
    EXPECT_NEAR(after.svHandle.x, l.blackCorner.x, 1e-2f);
    EXPECT_NEAR(after.svHandle.y, l.blackCorner.y, 1e-2f);
}

TEST_F(ColorPickerTest, PressesOffThePickerOrUnderAnotherElementDoNothing) {
    picker->SetColor({0, 0, 1, 1});
    const Color before = picker->GetColor();
    // Inside the rectangle's corner but outside the ring.
    Press({centre.x + 195, centre.y + 195});
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::None);
    // This point is on the ring, but the press began off it, so the move starts no drag.
    Drag({centre.x, centre.y + 175});
    Release();
    ExpectColor(picker->GetColor(), before);
    // Covered: an element above the picker takes the press.
    cover->gameObject().GetComponent<RectTransform>()->anchoredPosition = {150, 0};
    // The cover now spans 50 to 250 right of the centre and hides this spot, which would otherwise
    // be on the ring.
    Press({centre.x + 175, centre.y});
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::None);
    Release();
}

TEST_F(ColorPickerTest, DescribedColourCanBeReadAndSet) {
    // Reaches the colour by its described name, the way code without the picker's type would.
    const FieldInfo* field = ColorPicker::StaticInfo().Field("color");
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->set(picker, Value(Color{0, 1, 0, 1})));
    EXPECT_NEAR(picker->hue, 1.0f / 3, 1e-4f);
    ExpectColor(field->get(picker).as<Color>(), {0, 1, 0, 1});
    // A number is not a colour, so the setter refuses it and says so.
    EXPECT_FALSE(field->set(picker, Value(3)));
}

TEST_F(ColorPickerTest, HidingThePickerEndsADrag) {
    Press({centre.x, centre.y + 175});
    // No frame follows before the check: the drag has to end in the call that hides the picker.
    picker->gameObject().SetActive(false);
    EXPECT_EQ(picker->dragging(), ColorPicker::Drag::None);
}

}  // namespace
}  // namespace sky::testing

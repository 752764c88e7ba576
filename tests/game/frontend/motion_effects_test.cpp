// The interface motion components: sequence lengths, fades, slides, fill bars, number labels and
// the slide-in window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "frontend/motion_effects.h"
#include "platform/core/core.h"
#include "platform/tween/tween.h"
#include "platform/ui/ui.h"

namespace sky::testing {
namespace {

// Steps the interface motion components through a bare engine frame by frame and checks where they
// stand at chosen moments of game time. Tests create their objects inside engine.Build and set the
// fields there, then show the object or call the method under test and run frames. Objects that
// must animate on being shown are created inactive, so their fields are in place before the first
// activation. The two derived fixtures add a ready-made scene on top of the screen size and empty
// log set up here.
class MotionTest : public ::testing::Test {
  protected:
    // The size is part of the expected numbers: the slide-in window tests count on 1920 by 1080.
    // The log is reached through static calls, so lines left by an earlier test would upset the
    // exact count in the slide test.
    MotionTest() {
        Screen::Set(1920, 1080, 160);
        DevLog::Clear();
    }
    // Runs before the members are destroyed, so the objects go while both the tween manager and
    // the engine still exist.
    ~MotionTest() override { engine.DestroyAll(); }

    // The active flag is set before the component is added and before the caller fills in fields,
    // so an object made with false stays hidden until the test shows it.
    RectTransform& Rect(const std::string& name, Vec2 at, bool active = true) {
        GameObject& o = GameObject::Create(name);
        o.SetActive(active);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchoredPosition = at;
        return rt;
    }
    // Frames at 60 a second until that many seconds of game time have passed.
    void RunUntil(double seconds) {
        while (Time::time() + 1e-9 < seconds) engine.Frame();
    }
    bool Logged(const std::string& line) const {
        const auto& lines = DevLog::Lines();
        return std::count(lines.begin(), lines.end(), line) > 0;
    }

    Engine engine;
    TweenManager tweens;
};

class AnimationManagerTest : public MotionTest {
  protected:
    // Parks the panels where their animations begin: off their home position, scaled to nothing or
    // fully clear. AroundEnd needs this, because its first check must find the step unfinished.
    AnimationManagerTest() {
        engine.Build([&] {
            anim = &GameObject::Create("AnimationManager").AddComponent<AnimationManager>();
            anim->TopBar = &Rect("TopBar", {0, 300});
            anim->DownBar = &Rect("DownBar", {0, -300});
            anim->CarPanels = &Rect("CarPanels", {});
            anim->CarPanels->transform().SetLocalScale({0, 0, 0});
            anim->GetFreeCoinsButton = &Rect("FreeCoins", {400, 0});
            anim->ModesPanel = &Rect("Modes", {-1000, 0});
            anim->Levelspanel = &Rect("Levels", {1000, 0});
            anim->LevelspanelBG = &anim->Levelspanel->gameObject().AddComponent<Image>();
            anim->LevelspanelBG->SetAlpha(0);
            anim->LevelClearPanel = &Rect("Clear", {0, 900});
            anim->LevelClearData = &Rect("ClearData", {0, -900});
            anim->LevelFailedPanel = &Rect("Failed", {});
            anim->LevelFailedPanel->transform().SetLocalScale({0, 0, 0});
        });
        // One frame passes before start is read, so step times count from the call that opens the
        // test and not from the building of the scene.
        engine.Frame();
        start = Time::time();
    }
    // Runs to just before and just after the moment a step should end.
    template <class Check>
    void AroundEnd(double end, Check atEnd) {
        // The end counts from start, not from the step before, and calls must come in rising order
        // because time cannot go back. For 0.5 the check must fail at the first frame reaching
        // 0.45 and hold at the first one reaching 0.52; 0.02 is a little more than one frame of
        // 1/60 second.
        RunUntil(start + end - 0.05);
        EXPECT_FALSE(atEnd()) << "ended early, before " << end;
        RunUntil(start + end + 0.02);
        EXPECT_TRUE(atEnd()) << "not ended by " << end;
    }
    // Zero is the home position of the sliding panels; both axes must be within a thousandth of a
    // unit.
    static bool AtZero(const RectTransform* rt) {
        return std::abs(rt->anchoredPosition.x) < 1e-3f && std::abs(rt->anchoredPosition.y) < 1e-3f;
    }

    AnimationManager* anim = nullptr;
    double start = 0;
};

TEST_F(AnimationManagerTest, MainMenuSequenceRunsItsFourStepsInOrderOver175Seconds) {
    anim->ShowMainMenuAnimation();
    AroundEnd(0.5, [&] { return AtZero(anim->TopBar); });
    // The clock stands just past 0.52 here, so the second step must still be under way when the
    // first has ended.
    EXPECT_FALSE(AtZero(anim->DownBar));
    AroundEnd(0.75, [&] { return AtZero(anim->DownBar); });
    AroundEnd(1.25, [&] { return anim->CarPanels->transform().localScale() == Vec3{1, 1, 1}; });
    EXPECT_FALSE(AtZero(anim->GetFreeCoinsButton));
    AroundEnd(1.75, [&] { return AtZero(anim->GetFreeCoinsButton); });
}

TEST_F(AnimationManagerTest, LevelsPanelShowsOver075Seconds) {
    anim->ShowLevelsPanel(true);
    AroundEnd(0.25, [&] { return anim->LevelspanelBG->alpha() == 1; });
    AroundEnd(0.5, [&] { return AtZero(anim->ModesPanel); });
    AroundEnd(0.75, [&] { return AtZero(anim->Levelspanel); });
}

TEST_F(AnimationManagerTest, LevelsPanelHidesAtOnce) {
    // Puts the panels by hand into the shown state. Three frames are 0.05 seconds, far less than
    // the 0.75 that showing takes, so an animated hide would fail here.
    anim->ModesPanel->anchoredPosition = {};
    anim->Levelspanel->anchoredPosition = {};
    anim->LevelspanelBG->SetAlpha(1);
    anim->ShowLevelsPanel(false);
    engine.RunFrames(3);
    EXPECT_FLOAT_EQ(anim->LevelspanelBG->alpha(), 0);
    EXPECT_EQ(anim->ModesPanel->anchoredPosition, (Vec2{-1000, 0}));
    EXPECT_EQ(anim->Levelspanel->anchoredPosition, (Vec2{1000, 0}));
}

TEST_F(AnimationManagerTest, LevelClearPanelAndDataSlideInTogetherOverOneSecond) {
    anim->ShowLevelClearAnimation();
    // The early check fails as long as either part is still away, so it does not catch one of them
    // arriving early; the late check needs both home.
    AroundEnd(1.0, [&] { return AtZero(anim->LevelClearPanel) && AtZero(anim->LevelClearData); });
}

TEST_F(AnimationManagerTest, LevelFailedPanelScalesUpOverHalfASecondAndLogs) {
    anim->ShowLevelFailedPanel();
    // Checked before any frame runs, so the line must be written by the call itself.
    EXPECT_TRUE(Logged("ShowLevelFailedPanel Called"));
    AroundEnd(0.5, [&] {
        return anim->LevelFailedPanel->transform().localScale() == Vec3{1, 1, 1};
    });
}

TEST_F(AnimationManagerTest, AnEmptyReferenceKeepsTheOtherStepsOnTime) {
    // Takes the target away from the second step. The last step must still end at 1.75, so the
    // quarter second between 0.5 and 0.75 has to pass even with nothing to move.
    anim->DownBar = nullptr;
    anim->ShowMainMenuAnimation();
    AroundEnd(1.75, [&] { return AtZero(anim->GetFreeCoinsButton); });
}

TEST_F(MotionTest, FadeInStartsFromClearOnEveryShowAndClearsOnHide) {
    FadeInUI* fade = nullptr;
    Image* img = nullptr;
    engine.Build([&] {
        GameObject& o = GameObject::Create("Fade");
        o.SetActive(false);
        o.AddComponent<RectTransform>();
        img = &o.AddComponent<Image>();
        fade = &o.AddComponent<FadeInUI>();
        fade->img = img;
    });
    // The second round shows that a finished fade can start over. One frame in, the image is still
    // nearly clear; after 32 frames, about 0.53 seconds, it must be fully opaque.
    for (int round = 0; round < 2; ++round) {
        fade->gameObject().SetActive(true);
        engine.Frame();
        EXPECT_LT(img->alpha(), 0.2f);
        engine.RunFrames(31);
        EXPECT_FLOAT_EQ(img->alpha(), 1);
        fade->gameObject().SetActive(false);
        engine.Frame();
        EXPECT_FLOAT_EQ(img->alpha(), 0);
    }
}

TEST_F(MotionTest, GetRectTransformFetchesTheImageAndLogs) {
    FadeInUI* fade = nullptr;
    engine.Build([&] {
        GameObject& o = GameObject::Create("Fade");
        o.AddComponent<Image>();
        fade = &o.AddComponent<FadeInUI>();
    });
    // The image was never assigned by the test, so this call has to find it on the same object,
    // whatever its name suggests.
    fade->GetRectTransform();
    EXPECT_EQ(fade->img, fade->gameObject().GetComponent<Image>());
    EXPECT_TRUE(Logged("GetRectTransform Called"));
}

TEST_F(MotionTest, SlidesJumpToTheirStartAndGlideHomeInTheirTime) {
    SlideLeftUI* left = nullptr;
    SlideUpUI* up = nullptr;
    engine.Build([&] {
        left = &Rect("Left", {}, false).gameObject().AddComponent<SlideLeftUI>();
        left->initialValue = -800;
        left->time = 0.4f;
        up = &Rect("Up", {}, false).gameObject().AddComponent<SlideUpUI>();
        up->initialValue = -600;
        up->time = 0.4f;
    });
    left->gameObject().SetActive(true);
    up->gameObject().SetActive(true);
    const double start = Time::time();
    engine.Frame();
    // After one frame less than an eighth of the 800 units may be covered. The test never sets
    // rectTransform, so the component must have found it by now.
    EXPECT_LT(left->rectTransform->anchoredPosition.x, -700);
    EXPECT_FLOAT_EQ(left->rectTransform->anchoredPosition.y, 0);
    EXPECT_LT(up->rectTransform->anchoredPosition.y, -500);
    EXPECT_FLOAT_EQ(up->rectTransform->anchoredPosition.x, 0);
    RunUntil(start + 0.35);
    EXPECT_LT(left->rectTransform->anchoredPosition.x, -0.5f);
    RunUntil(start + 0.42);
    EXPECT_EQ(left->rectTransform->anchoredPosition, (Vec2{0, 0}));
    EXPECT_EQ(up->rectTransform->anchoredPosition, (Vec2{0, 0}));
    // Only the sideways slide writes its fetch to the log.
    EXPECT_EQ(std::count(DevLog::Lines().begin(), DevLog::Lines().end(), "GetRectTransform Called"),
              1);
}

class FillBarTest : public MotionTest {
  protected:
    FillBarTest() {
        engine.Build([&] {
            GameObject& o = GameObject::Create("Bar");
            o.SetActive(false);
            o.AddComponent<RectTransform>();
            image = &o.AddComponent<Image>();
            image->fillAmount = 0;
            bar = &o.AddComponent<FillBarAnimation>();
            bar->fillvalue = 0.6f;
        });
    }
    Image* image = nullptr;
    FillBarAnimation* bar = nullptr;
};

TEST_F(FillBarTest, FillsToOneThenSettlesOnItsValueAfter085Seconds) {
    bar->gameObject().SetActive(true);
    const double start = Time::time();
    float peak = 0;
    // Samples every frame because the full bar is a passing state: it rises to 1, then falls back
    // to 0.6.
    while (Time::time() < start + 0.84) {
        engine.Frame();
        peak = std::max(peak, image->fillAmount);
    }
    EXPECT_FLOAT_EQ(peak, 1);
    RunUntil(start + 0.86);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);
    EXPECT_EQ(bar->fillbar, image);
}

TEST_F(FillBarTest, HidingMidwayCompletesOnTheValueAndHidingAfterwardsEmptiesIt) {
    bar->gameObject().SetActive(true);
    // Twenty frames are a third of a second, well inside the 0.85 second run. Hiding now must put
    // the bar on 0.6 at once, with no frame in between, while hiding after the full run below must
    // leave it at 0.
    engine.RunFrames(20);
    bar->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(image->fillAmount, 0.6f);

    bar->gameObject().SetActive(true);
    engine.RunFrames(60);
    bar->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(image->fillAmount, 0);
}

TEST_F(MotionTest, NumberLabelKeepsItsTextAndReadsNumbers) {
    NumberCountAnimation* number = nullptr;
    Text* label = nullptr;
    engine.Build([&] {
        GameObject& o = GameObject::Create("Number");
        label = &o.AddComponent<Text>();
        label->text = "2,500";
        number = &o.AddComponent<NumberCountAnimation>();
    });
    EXPECT_EQ(number->originalText, "2,500");
    EXPECT_FLOAT_EQ(number->speed, 0.05f);
    EXPECT_TRUE(number->actNow);
    number->targetValue = 9;
    // Hiding resets the target, so the 9 set above is lost. GetNumber is then called on the hidden
    // object and must still work: it reads 2500 from "2,500" and sets the label to "0".
    number->gameObject().SetActive(false);
    EXPECT_FLOAT_EQ(number->targetValue, 0);
    number->GetNumber();
    EXPECT_FLOAT_EQ(number->originalValue, 2500);
    EXPECT_EQ(label->text, "0");
    // Text that is no number must leave both the label and the 2500 read earlier untouched.
    label->text = "fast";
    number->GetNumber();
    EXPECT_EQ(label->text, "fast");
    EXPECT_FLOAT_EQ(number->originalValue, 2500);
}

TEST(NumberCountAnimation, ParsesLenientNumbers) {
    struct Case {
        const char* text;
        bool ok;
        float value;
    };
    // A sign may stand on either side, outer spaces are dropped and commas between digits are
    // skipped. A doubled sign, a second point, an inner space or a leading comma gives no value;
    // the 0 in those rows is never compared.
    const Case cases[] = {{"42", true, 42},    {" 42 ", true, 42},   {"-7", true, -7},
                          {"7-", true, -7},    {"+3.5", true, 3.5f}, {"1,234.25", true, 1234.25f},
                          {".5", true, 0.5f},  {"", false, 0},       {"abc", false, 0},
                          {"1.2.3", false, 0}, {"-", false, 0},      {"--1", false, 0},
                          {"12 34", false, 0}, {",5", false, 0}};
    for (const Case& c : cases) {
        const auto got = NumberCountAnimation::ParseNumber(c.text);
        EXPECT_EQ(got.has_value(), c.ok) << '"' << c.text << '"';
        if (got && c.ok) {
            EXPECT_FLOAT_EQ(*got, c.value) << c.text;
        }
    }
}

TEST_F(MotionTest, SlideInWindowStartsOffScreenByItsTypeAndGlidesHome) {
    struct Case {
        SlideType type;
        Vec2 home, start;
    };
    // The start lies one screen size plus the home offset away: with home y 100, FromBottom starts
    // at -(1080 + 100) = -1180, and with home x 50, FromLeft starts at -(1920 + 50) = -1970.
    const Case cases[] = {{SlideType::FromTop, {0, 0}, {0, 1080}},
                          {SlideType::FromBottom, {0, 100}, {0, -1180}},
                          {SlideType::FromLeft, {50, 0}, {-1970, 0}},
                          {SlideType::FromRight, {50, 0}, {1970, 0}}};
    for (const Case& c : cases) {
        UI_SlideIn* slide = nullptr;
        engine.Build([&] {
            slide = &Rect("Window", c.home, false).gameObject().AddComponent<UI_SlideIn>();
            slide->slideType = c.type;
            slide->smooth = 0.2f;
        });
        slide->gameObject().SetActive(true);
        auto* rt = slide->gameObject().GetComponent<RectTransform>();
        // No frame has run since activation, so the jump to the start must happen while the object
        // is being shown.
        EXPECT_EQ(rt->anchoredPosition, c.start) << static_cast<int>(c.type);
        engine.RunFrames(200);
        EXPECT_NEAR(rt->anchoredPosition.x, c.home.x, 0.01f) << static_cast<int>(c.type);
        EXPECT_NEAR(rt->anchoredPosition.y, c.home.y, 0.01f) << static_cast<int>(c.type);
        GameObject::Destroy(&slide->gameObject());
        engine.Frame();
    }
}

TEST_F(MotionTest, ClosingSendsAVerticalWindowUpAndLeavesAHorizontalOne) {
    UI_SlideIn* vertical = nullptr;
    UI_SlideIn* horizontal = nullptr;
    engine.Build([&] {
        vertical = &Rect("V", {}).gameObject().AddComponent<UI_SlideIn>();
        vertical->slideType = SlideType::FromTop;
        vertical->smooth = 0.2f;
        horizontal = &Rect("H", {}).gameObject().AddComponent<UI_SlideIn>();
        horizontal->slideType = SlideType::FromLeft;
        horizontal->smooth = 0.2f;
    });
    // Lets both windows settle at home before closing, as they were created active.
    engine.RunFrames(200);
    vertical->CloseWindow();
    horizontal->CloseWindow();
    engine.RunFrames(200);
    // 1350 is 1.25 times the screen height of 1080. For the horizontal window just the height is
    // checked, not its sideways position.
    EXPECT_NEAR(vertical->gameObject().GetComponent<RectTransform>()->anchoredPosition.y, 1350,
                0.01f);
    EXPECT_NEAR(horizontal->gameObject().GetComponent<RectTransform>()->anchoredPosition.y, 0,
                0.01f);
}

}  // namespace
}  // namespace sky::testing

// Banner backdrops: sizes by density, the small backdrop's anchor, the banner pick by width.
#include "ads/adaptive_banner_bg.h"
#include "ads/screen_large_banner.h"
#include "ads/small_banner_canvas.h"
#include "ads_fixture.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky::testing {
namespace {

// These tests check layout through the components' public fields after a frame has run. The screen
// is set before the objects under test start, because they take its width, height or density from
// there. The backdrop test builds its own object, while the others boot the run-long ad objects
// and reach the canvases through their static instances.
class BannerBackdropTest : public AdsFixture {};

TEST_F(BannerBackdropTest, BackdropSizeFollowsTheScreenDensity) {
    struct Case {
        float dpi;
        Vec2 size;
        Vec2 expected;
    };
    // The expected size is the nominal size times dpi / 160: at 240 the factor is 1.5, so 300 x
    // 250 becomes 450 x 375. An unknown density of 0 gives an empty backdrop.
    const std::vector<Case> cases{
        {320, {320, 50}, {640, 100}},
        {160, {728, 50}, {728, 50}},
        {240, {300, 250}, {450, 375}},
        {0, {320, 50}, {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dpi);
        Screen::Set(1920, 1080, c.dpi);
        RectTransform* rect = nullptr;
        // The pieces are wired inside the build step, so the fit finds its image and banner size
        // in place when the frame runs.
        engine->Build([&] {
            GameObject& bg = GameObject::Create("Backdrop");
            rect = &bg.AddComponent<RectTransform>();
            auto& fit = bg.AddComponent<AdaptiveBannerBG>();
            fit.RectBG = &bg.AddComponent<Image>();
            fit.BannerSize = c.size;
        });
        engine->Frame();
        EXPECT_FLOAT_EQ(rect->sizeDelta.x, c.expected.x);
        EXPECT_FLOAT_EQ(rect->sizeDelta.y, c.expected.y);
    }
}

TEST_F(BannerBackdropTest, CanvasesWorkInScreenPixels) {
    // A density of 480 would triple a backdrop, yet the canvases must still report the plain pixel
    // size.
    Screen::Set(2400, 1080, 480);
    Boot();
    const Vec2 small = SmallBannerCanvas::instance->CanvasScalar->referenceResolution;
    const Vec2 large = LargeBannerCanvas::instance->CanvasScalar->referenceResolution;
    EXPECT_FLOAT_EQ(small.x, 2400);
    EXPECT_FLOAT_EQ(small.y, 1080);
    EXPECT_FLOAT_EQ(large.x, 2400);
    EXPECT_FLOAT_EQ(large.y, 1080);
}

TEST_F(BannerBackdropTest, ChangeBannerPositionAnchorsAndPivotsTheSmallBackdrop) {
    Boot();
    auto* rect = SmallBannerCanvas::instance->AdaptiveSmallBannerBG->GetComponent<RectTransform>();
    // The value 0.25 shows that the fraction is passed through and not snapped to one of the two
    // ends.
    for (float value : {1.0f, 0.0f, 0.25f}) {
        SmallBannerCanvas::instance->ChangeBannerPosition(value);
        // Equal minimum and maximum anchors pin the backdrop to a point instead of stretching it.
        // With the pivot at the same fraction, its edge meets the canvas edge at 0 and at 1.
        for (Vec2 v : {rect->anchorMin, rect->anchorMax, rect->pivot}) {
            EXPECT_FLOAT_EQ(v.x, 0.5f);
            EXPECT_FLOAT_EQ(v.y, value);
        }
    }
}

struct WidthCase {
    int width;
    bool longBanner;
    const char* log;
};

class BannerByWidth : public AdsFixture, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(BannerByWidth, PicksTheSmallOrTheLongBanner) {
    Screen::Set(GetParam().width, 1080, 160);
    BootAndLoad();
    // The long banner is asked for beforehand, so the narrow case also checks that the pick takes
    // it away.
    manager().ShowSmallAdmobBannerLong();
    engine->Build([] {
        auto& banners = GameObject::Create("Banners").AddComponent<ScreenLargeBanner>();
        banners.tarnwickAd = TarnwickAd::Instance;
        banners.smallBannerCanvas = SmallBannerCanvas::instance;
    });
    engine->Frame();
    EXPECT_EQ(Shown(ads::AdKind::Long), GetParam().longBanner);
    EXPECT_EQ(Shown(ads::AdKind::Small), !GetParam().longBanner);
    EXPECT_EQ(SmallBannerCanvas::instance->SmallBannerLongBG->activeSelf(), GetParam().longBanner);
    EXPECT_TRUE(Logged(GetParam().log));
}

// The two widths sit on either side of the limit: 2000 still counts as small and 2001 is the first
// large one.
INSTANTIATE_TEST_SUITE_P(Widths, BannerByWidth,
                         ::testing::Values(WidthCase{2000, false, "Small Device Detected"},
                                           WidthCase{2001, true, "Large Device Detected"}));

}  // namespace
}  // namespace sky::testing

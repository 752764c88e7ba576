// The version code and its suffix: times ten, whole values without decimals.
#include "services/version_code.h"

#include <gtest/gtest.h>

#include "platform/app/app.h"
#include "services/game_analytics.h"

namespace sky {
namespace {

TEST(VersionCode, ParsesPlainDecimalsTimesTen) {
    struct Case {
        const char* version;
        float code;
    };
    // The whole text must be a plain number: a second dot, a leading letter or a trailing space
    // gives 0, as does an empty text. 1.25 gives 12.5, so a fraction survives.
    const Case cases[] = {{"1.5", 15}, {"1.9", 19},  {"1.25", 12.5f}, {"2", 20},  {"0.1", 1},
                          {"", 0},     {"1.2.3", 0}, {"v1.5", 0},     {"1.5 ", 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(VersionCode::ParseVersionTimesTen(c.version), c.code) << c.version;
}

TEST(VersionCode, SuffixDropsTheDecimalsOfAWholeValue) {
    EXPECT_EQ(VersionCode::FloatToText(19), "19");
    EXPECT_EQ(VersionCode::FloatToText(12.5f), "12.5");
    // 1.9 has no exact binary value, so this chains both steps to check that the product still
    // prints as 19 and not as a long decimal.
    EXPECT_EQ(VersionCode::FloatToText(VersionCode::ParseVersionTimesTen("1.9")), "19");
    EXPECT_EQ(VersionCode::FloatToText(0), "0");
}

class VersionHolderTest : public ::testing::Test {
  protected:
    Engine engine;
};

TEST_F(VersionHolderTest, EventsCarryZeroBeforeTheFirstFrameAndTheCodeAfter) {
    HeadlessServices services;
    services.settings().version = "1.9";
    Application::Use(&services);
    VersionCode* holder = nullptr;
    engine.Build([&] { holder = &GameObject::Create("VersionCode").AddComponent<VersionCode>(); });
    EXPECT_EQ(VersionCode::instance, holder);
    // instance is already set once Build returns, but the suffix stays 0 until the first frame has
    // run.
    EXPECT_EQ(VersionSuffix(), "0");
    engine.Frame();
    EXPECT_EQ(VersionSuffix(), "19");
    EXPECT_TRUE(holder->gameObject().survivesLoad());
    GameAnalytics* analytics = nullptr;
    engine.Build([&] {
        analytics = &GameObject::Create("GameAnalytics").AddComponent<GameAnalytics>();
        analytics->versionCode = holder;
    });
    // The orange line puts the suffix after the closing tags, the blue one inside them.
    EXPECT_EQ(analytics->OrangeLogLine("Pause_v"), "<color=#ffa800><b>Pause_v</b></color>19");
    EXPECT_EQ(analytics->BlueLogLine("Win_HomeV"), "<color=#00B5FF><b>Win_HomeV19</b></color>");
    // services is a local, so Application must let go of it before the test returns.
    Application::Use(nullptr);
}

}  // namespace
}  // namespace sky

// The drawing scale steps down while frames come too slowly and back up with room to spare,
// judged over whole windows of frames.
#include "platform/render/frame_rate_scale.h"

#include <gtest/gtest.h>

#include <vector>

namespace sky {
namespace {

// Feeds whole windows of frames at RATE frames a second; the scale after each window.
std::vector<double> Windows(FrameRateScale& s, std::vector<double> rates, int target) {
    std::vector<double> out;
    for (double rate : rates) {
        const int frames = static_cast<int>(rate * FrameRateScale::kWindowSeconds + 0.5);
        for (int i = 0; i < frames; ++i) s.Frame(1.0 / rate, target);
        out.push_back(s.scale());
    }
    return out;
}

TEST(FrameRateScaleTest, StepsFollowTheFrameRateOverWholeWindows) {
    struct Case {
        const char* what;
        double top;
        int target;
        std::vector<double> rates;  // one window each; the first is never judged
        std::vector<double> scales;
    };
    const Case cases[] = {
        {"fast enough: full size", 1.0, 60, {60, 45, 40, 50}, {1, 1, 1, 1}},
        // After a change the next window holds the resize and is not judged.
        {"too slow: a step down per judged window",
         1.0,
         60,
         {25, 25, 25, 25, 25},
         {1, 0.9, 0.9, 0.8, 0.8}},
        {"the smallest step is the floor",
         1.0,
         60,
         {10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10, 10},
         {1, 0.9, 0.9, 0.8, 0.8, 0.7, 0.7, 0.6, 0.6, 0.6, 0.6, 0.6}},
        {"room to spare: back up to the top", 1.0, 60, {25, 25, 60, 60, 60}, {1, 0.9, 0.9, 1, 1}},
        {"between the two: stays", 1.0, 60, {25, 25, 45, 45, 45}, {1, 0.9, 0.9, 0.9, 0.9}},
        {"never above the top it was given",
         0.8,
         60,
         {60, 60, 60, 25, 25, 60, 60},
         {0.8, 0.8, 0.8, 0.7, 0.7, 0.8, 0.8}},
        // A game asking for 30 is held near 30, not at the 36 wanted where it asks for more.
        {"a 30 target that is met keeps the size", 1.0, 30, {30, 29, 28}, {1, 1, 1}},
        {"a 30 target that is missed steps down", 1.0, 30, {30, 20, 20}, {1, 0.9, 0.9}},
    };
    for (const Case& c : cases) {
        FrameRateScale s(c.top);
        EXPECT_EQ(Windows(s, c.rates, c.target), c.scales) << c.what;
    }
}

TEST(FrameRateScaleTest, AWindowWithAStallIsNotJudged) {
    FrameRateScale s;
    Windows(s, {60}, 60);  // the first window is never judged
    // A scene loading: one long frame amid fast ones averages below the wanted rate (31 a
    // second over a window of 1 s).
    const double half = FrameRateScale::kWindowSeconds / 2;
    s.Frame(half, 60);
    for (int i = 0; i < static_cast<int>(half * 60 + 0.5); ++i) s.Frame(1.0 / 60, 60);
    EXPECT_EQ(s.scale(), 1.0);
    // The same slow average from steady frames does step down.
    Windows(s, {20}, 60);
    EXPECT_EQ(s.scale(), 0.9);
}

TEST(FrameRateScaleTest, ReportsAChangeOnlyAtTheFrameThatMakesIt) {
    FrameRateScale s;
    Windows(s, {60}, 60);
    std::vector<double> changes;
    for (int i = 0; i < 40; ++i)
        if (auto next = s.Frame(1.0 / 20, 60)) changes.push_back(*next);
    EXPECT_EQ(changes, std::vector<double>{0.9});
}

}  // namespace
}  // namespace sky

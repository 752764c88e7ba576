// The ease curves at fixed points, their ends, and the overshoot of the back eases.
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace sky {
namespace {

struct EaseCase {
    Ease ease;
    float at25, at50, at75;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTest, HitsItsValuesAndEndsExactly) {
    const EaseCase c = GetParam();
    EXPECT_EQ(EvaluateEase(c.ease, 0), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1), 1.0f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.25f), c.at25, 1e-4);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.at50, 1e-4);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.75f), c.at75, 1e-4);
    // Progress outside 0..1 is held at the ends.
    EXPECT_EQ(EvaluateEase(c.ease, -0.5f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.25f, 0.5f, 0.75f},
                                           EaseCase{Ease::InQuad, 0.0625f, 0.25f, 0.5625f},
                                           EaseCase{Ease::OutQuad, 0.4375f, 0.75f, 0.9375f},
                                           EaseCase{Ease::InOutQuad, 0.125f, 0.5f, 0.875f},
                                           EaseCase{Ease::InBack, -0.0641f, -0.0877f, 0.1826f},
                                           EaseCase{Ease::OutBack, 0.8174f, 1.0877f, 1.0641f}));

TEST(EaseShapeTest, BackEasesLeaveTheRangeOnTheirOwnSide) {
    float lowest = 0;
    float highest = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100;
        lowest = std::min(lowest, EvaluateEase(Ease::InBack, t));
        highest = std::max(highest, EvaluateEase(Ease::OutBack, t));
    }
    // About a tenth past the range, as a settle should look.
    EXPECT_NEAR(lowest, -0.1, 0.01);
    EXPECT_NEAR(highest, 1.1, 0.01);
}

}  // namespace
}  // namespace sky

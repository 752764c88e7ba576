// The limiter leaves ordinary levels alone and keeps every sum inside 16 bits, smoothly.
#include "platform/audio/soft_limit.h"

#include <gtest/gtest.h>

namespace sky::testing {
namespace {

TEST(SoftLimit, QuietSamplesPassAndLoudOnesStayBelowFullScale) {
    // The knee itself still passes unchanged, with either sign.
    for (const float s : {0.0f, 1.0f, -1000.0f, 12000.0f, -kLimiterKnee, kLimiterKnee})
        EXPECT_FLOAT_EQ(SoftLimit(s), s) << s;
    for (const float s : {24500.0f, 32767.0f, 40000.0f, 65534.0f, 1e6f}) {
        EXPECT_GT(SoftLimit(s), kLimiterKnee) << s;
        EXPECT_LT(SoftLimit(s), kFullScale + 0.5f) << s;
        // The curve is odd: a negative sample gets the mirrored result of its positive twin.
        EXPECT_FLOAT_EQ(SoftLimit(-s), -SoftLimit(s)) << s;
    }
}

TEST(SoftLimit, RisesSteadilyWithoutAStepAtTheKnee) {
    float last = SoftLimit(kLimiterKnee - 200);
    // Samples are one apart, so y - last is the slope. A jump at the knee would exceed one and a
    // dip would be negative; the extra 0.0001 absorbs float rounding.
    for (float s = kLimiterKnee - 199; s < 70000; s += 1) {
        const float y = SoftLimit(s);
        EXPECT_GE(y, last) << s;
        EXPECT_LE(y - last, 1.0001f) << "slope above one at " << s;
        last = y;
    }
}

}  // namespace
}  // namespace sky::testing

// Number text: shortest round-trip forms and the strict plain-decimal parse.
#include "platform/core/number_text.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cstdlib>

namespace sky {
namespace {

TEST(NumberText, FloatsInTheirShortestForm) {
    const std::pair<float, const char*> cases[] = {
        {0.0f, "0"},   {19.0f, "19"},    {12.5f, "12.5"},           {0.1f, "0.1"},
        {-3.0f, "-3"}, {1e-5f, "1e-05"}, {FLT_MAX, "3.4028235e+38"}};
    for (const auto& [value, text] : cases) EXPECT_EQ(ShortestText(value), text) << text;
}

// Reads each text back with the C library and compares exactly, with no tolerance, so one digit
// too few fails.
TEST(NumberText, ShortestTextReadsBackAsTheSameNumber) {
    for (float f : {0.1f, 1.0f / 3.0f, 123456.789f, -7.25e-12f, FLT_MIN}) {
        EXPECT_EQ(std::strtof(ShortestText(f).c_str(), nullptr), f) << ShortestText(f);
    }
    // Doubles need their own path: 0.1 as a double is not the same number as 0.1f, and -1e300 does
    // not fit in a float at all.
    for (double d : {0.1, 2.5, 1.0 / 3.0, -1e300}) {
        EXPECT_EQ(std::strtod(ShortestText(d).c_str(), nullptr), d) << ShortestText(d);
    }
}

// The accepted form is an optional minus, then digits with at most one point and at least one
// digit on either side of it. strtof alone would not do: it takes "+1", "1e3", " 1", "inf" and
// "0x10", and reads "1.2.3" as 1.2.
TEST(NumberText, ParsesOnlyPlainDecimals) {
    const std::pair<const char*, std::optional<float>> cases[] = {{"1.9", 1.9f},
                                                                  {"2", 2.0f},
                                                                  {"-0.5", -0.5f},
                                                                  {".5", 0.5f},
                                                                  {"3.", 3.0f},
                                                                  {"", std::nullopt},
                                                                  {".", std::nullopt},
                                                                  {"-", std::nullopt},
                                                                  {"+1", std::nullopt},
                                                                  {"1e3", std::nullopt},
                                                                  {"1.2.3", std::nullopt},
                                                                  {" 1", std::nullopt},
                                                                  {"1 ", std::nullopt},
                                                                  {"inf", std::nullopt},
                                                                  {"nan", std::nullopt},
                                                                  {"0x10", std::nullopt}};
    for (const auto& [text, value] : cases) EXPECT_EQ(ParseFixedFloat(text), value) << text;
}

// Sixty nines are well-formed digits but come to about 1e60, above FLT_MAX at about 3.4e38. Either
// sign yields no value, not an infinity or the nearest float.
TEST(NumberText, ANumberPastTheFloatRangeIsNoNumber) {
    EXPECT_EQ(ParseFixedFloat(std::string(60, '9')), std::nullopt);
    EXPECT_EQ(ParseFixedFloat("-" + std::string(60, '9')), std::nullopt);
}

}  // namespace
}  // namespace sky

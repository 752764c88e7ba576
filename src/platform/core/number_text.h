// Numbers as text without the locale: the shortest text that reads back as the same number, and
// a strict parse of plain decimals.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace sky {

std::string ShortestText(float value);
std::string ShortestText(double value);

// Digits with an optional leading '-' and one optional '.', nothing else (no exponent, no '+',
// no spaces); nullopt for anything else or a value outside the float range.
std::optional<float> ParseFixedFloat(std::string_view text);

}  // namespace sky

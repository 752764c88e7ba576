// Reading values written in scripts and comparing them with described fields.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/core.h"
#include "script.h"

namespace sky::sim {

// A bool, a number, a vector of 2 to 4 numbers, a quoted text or `none`.
std::optional<Value> ParseValue(const std::vector<Token>& words, std::size_t from);
std::optional<float> ParseNumber(const std::string& text);
std::optional<int> ParseInt(const std::string& text);

// The numbers of a number, vector or colour; empty for any other value.
std::vector<float> NumbersOf(const Value& value);

// Numbers within 0.001, texts exact; an int field matches a written whole number.
bool Matches(const Value& actual, const Value& expected);

// A value shaped for an argument of the given kind.
std::optional<Value> ArgumentFor(ArgKind kind, const std::vector<Token>& words, std::size_t from);

}  // namespace sky::sim

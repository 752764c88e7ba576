// Script value parsing and tolerant comparison.
#include "values.h"

#include <charconv>
#include <cmath>

namespace sky::sim {
namespace {

// Turns the words of a script command into typed values and compares values with each other.
// ParseValue picks the type from the shape of the words, while ArgumentFor is told the kind; both
// rely on ParseNumber and ParseInt, which accept a word only if it is consumed whole. Matches
// handles none, bools and texts by type, and reduces the rest to float lists through NumbersOf. A
// failed parse is an empty optional, which differs from an optional holding the empty Value of
// `none`.
constexpr float kTolerance = 0.001f;

bool Near(float a, float b) {
    return std::fabs(a - b) <= kTolerance;
}

}  // namespace

std::vector<float> NumbersOf(const Value& v) {
    if (auto* i = v.get<int>()) return {static_cast<float>(*i)};
    if (auto* f = v.get<float>()) return {*f};
    if (auto* v2 = v.get<Vec2>()) return {v2->x, v2->y};
    if (auto* v3 = v.get<Vec3>()) return {v3->x, v3->y, v3->z};
    if (auto* c = v.get<Color>()) return {c->r, c->g, c->b, c->a};
    return {};
}

std::optional<float> ParseNumber(const std::string& text) {
    float value = 0;
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars refuses a leading plus, so it is skipped here; ParseInt has no such step.
    if (begin != end && *begin == '+') ++begin;
    auto [stop, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [stop, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<Value> ParseValue(const std::vector<Token>& words, std::size_t from) {
    if (from >= words.size()) return std::nullopt;
    const Token& first = words[from];
    // Quotes settle the type before anything else is tried: "true" or "12" in quotes stays a text,
    // and no word may follow it.
    if (first.quoted) {
        if (words.size() != from + 1) return std::nullopt;
        return Value(first.text);
    }
    if (words.size() == from + 1) {
        if (first.text == "true") return Value(true);
        if (first.text == "false") return Value(false);
        if (first.text == "none") return Value();
        // The int attempt comes first, so 3 becomes an int, while 3.0, +3 and whole numbers too
        // large for an int fall through to float.
        if (auto i = ParseInt(first.text)) return Value(*i);
        if (auto f = ParseNumber(first.text)) return Value(*f);
        return std::nullopt;
    }
    std::vector<float> n;
    for (std::size_t i = from; i < words.size(); ++i) {
        auto f = ParseNumber(words[i].text);
        if (words[i].quoted || !f) return std::nullopt;
        n.push_back(*f);
    }
    if (n.size() == 2) return Value(Vec2{n[0], n[1]});
    if (n.size() == 3) return Value(Vec3{n[0], n[1], n[2]});
    if (n.size() == 4) return Value(Color{n[0], n[1], n[2], n[3]});
    return std::nullopt;
}

bool Matches(const Value& actual, const Value& expected) {
    // An expected none also matches a null object or component pointer, not just an empty value.
    if (expected.empty()) {
        if (actual.empty()) return true;
        if (auto* o = actual.get<GameObject*>()) return *o == nullptr;
        if (auto* c = actual.get<Component*>()) return *c == nullptr;
        return false;
    }
    if (auto* b = expected.get<bool>()) return actual.is<bool>() && actual.as<bool>() == *b;
    if (auto* s = expected.get<std::string>())
        return actual.is<std::string>() && actual.as<std::string>() == *s;
    const std::vector<float> want = NumbersOf(expected);
    const std::vector<float> got = NumbersOf(actual);
    // Lists of different length never match, and an empty one means the expected value has no
    // numeric form. An int 3 against 3.0005 passes: one number each, 0.0005 apart.
    if (want.empty() || want.size() != got.size()) return false;
    for (std::size_t i = 0; i < want.size(); ++i)
        if (!Near(want[i], got[i])) return false;
    return true;
}

std::optional<Value> ArgumentFor(ArgKind kind, const std::vector<Token>& words, std::size_t from) {
    if (kind == ArgKind::None) {
        if (from < words.size()) return std::nullopt;
        return Value();
    }
    if (from + 1 != words.size()) return std::nullopt;
    const Token& t = words[from];
    switch (kind) {
        case ArgKind::Bool:
            if (t.text == "true" || t.text == "false") return Value(t.text == "true");
            return std::nullopt;
        case ArgKind::Int:
            if (auto i = ParseInt(t.text)) return Value(*i);
            return std::nullopt;
        case ArgKind::Float:
            if (auto f = ParseNumber(t.text)) return Value(*f);
            return std::nullopt;
        // Quoting makes no difference for this kind: a bare 12 is passed as the text "12".
        case ArgKind::Text:
            return Value(t.text);
        case ArgKind::None:
            break;
    }
    return std::nullopt;
}

}  // namespace sky::sim

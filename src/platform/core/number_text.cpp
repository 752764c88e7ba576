// The standard library's <charconv> where it has floating-point conversions; elsewhere (libc++ 13
// in the browser toolchain) {fmt} writes and the C library reads, after the syntax is checked here.
#include "platform/core/number_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>

#if !defined(__cpp_lib_to_chars)
#include <fmt/format.h>
#endif

namespace sky {
namespace {

bool PlainDecimal(std::string_view text) {
    std::size_t i = !text.empty() && text[0] == '-' ? 1 : 0;
    bool digit = false;
    bool point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

template <typename T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
    char buf[64];
    const auto result = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, result.ptr);
#else
    return fmt::format("{}", value);
#endif
}

}  // namespace

std::string ShortestText(float value) {
    return Shortest(value);
}

std::string ShortestText(double value) {
    return Shortest(value);
}

std::optional<float> ParseFixedFloat(std::string_view text) {
    if (!PlainDecimal(text)) return std::nullopt;
#if defined(__cpp_lib_to_chars)
    float value = 0;
    const auto [stop, ec] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    if (ec != std::errc() || stop != text.data() + text.size()) return std::nullopt;
    return value;
#else
    const std::string copy(text);
    errno = 0;
    const float value = std::strtof(copy.c_str(), nullptr);
    // Out of range either way, as from_chars reports it.
    if (errno == ERANGE) return std::nullopt;
    return value;
#endif
}

}  // namespace sky

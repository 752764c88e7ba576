// The number label's operations and its lenient number reading.
#include "frontend/number_count_animation.h"

#include <cctype>

#include "platform/audio/audio_source.h"
#include "platform/ui/graphic.h"

namespace sky {

// Holds a number label's state and turns its text into a value; the counting itself is driven from
// elsewhere through the flags. Awake finds the Text and remembers its wording, and enabling or
// Count raises actNow. GetNumber passes the label through ParseNumber, keeps the result in
// originalValue and resets the display.
const ClassInfo& NumberCountAnimation::StaticInfo() {
    using N = NumberCountAnimation;
    static const ClassInfo info = Describe<N>("NumberCountAnimation")
                                      .Field("text", &N::text)
                                      .Field("originalText", &N::originalText)
                                      .Field("originalValue", &N::originalValue)
                                      .Field("targetValue", &N::targetValue)
                                      .Field("actNow", &N::actNow)
                                      .Field("endedAnimation", &N::endedAnimation)
                                      .Field("countingAudioSource", &N::countingAudioSource)
                                      .Field("speed", &N::speed)
                                      .Op("Count", &N::Count)
                                      .Op("GetNumber", &N::GetNumber);
    return info;
}

void NumberCountAnimation::Awake() {
    text = gameObject().GetComponent<Text>();
    if (text) originalText = text->text;
}

void NumberCountAnimation::OnEnable() {
    actNow = true;
}

void NumberCountAnimation::OnDisable() {
    // The target does not survive a disable, so it has to be set again for the next count.
    targetValue = 0;
}

void NumberCountAnimation::Count() {
    actNow = true;
}

// A label that does not read as a number keeps its text and leaves the value alone.
void NumberCountAnimation::GetNumber() {
    if (!text) return;
    const std::optional<float> value = ParseNumber(text->text);
    if (!value) return;
    originalValue = *value;
    // This replaces the text just read, so a second call without new text sets originalValue to 0.
    text->text = std::string(1, '0');
}

std::optional<float> NumberCountAnimation::ParseNumber(std::string_view s) {
    // The cast matters because std::isspace is undefined for negative char values.
    auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!s.empty() && space(s.front())) s.remove_prefix(1);
    while (!s.empty() && space(s.back())) s.remove_suffix(1);
    bool negative = false;
    bool signed_ = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        signed_ = true;
        s.remove_prefix(1);
    }
    // A trailing sign counts only when none came first: "5-" gives -5, while "-5-" keeps its last
    // minus and fails in the loop.
    if (!s.empty() && !signed_ && (s.back() == '-' || s.back() == '+')) {
        negative = s.back() == '-';
        s.remove_suffix(1);
    }
    double value = 0;
    double scale = 1;
    bool point = false;
    bool anyDigit = false;
    // For "1,234.5" the digits build 1, 12, 123, 1234 with the comma skipped, then 5 adds 5 * 0.1.
    // Group sizes are not checked, so "1,2" reads as 12, but a comma before the first digit or
    // after the point is rejected.
    for (char c : s) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            const int d = c - '0';
            if (point) {
                scale /= 10;
                value += d * scale;
            } else {
                value = value * 10 + d;
            }
            anyDigit = true;
        } else if (c == ',' && !point && anyDigit) {
            continue;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return std::nullopt;
        }
    }
    // Empty text, a lone sign or a lone point passes the loop without a digit and is refused here.
    if (!anyDigit) return std::nullopt;
    return static_cast<float>(negative ? -value : value);
}

}  // namespace sky

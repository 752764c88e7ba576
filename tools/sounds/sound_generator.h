// The deterministic maker of the game's sound clips: effects, engine layers and music loops, as
// mono samples at one rate, the same on every machine.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sky::soundgen {

inline constexpr int kSampleRate = 22050;

struct ClipInfo {
    std::string_view name;  // the file is content/sounds/<name>.wav
    float seconds;
    bool loops;  // made to repeat without a click (whole cycles of every partial)
};

// Every clip the generator makes, in a fixed order.
std::span<const ClipInfo> Clips();

// The clip's signal before it is stored, full scale at +-1; empty for an unknown name.
std::vector<float> Synthesize(std::string_view name);

// The 16-bit samples of the file: 32000 at +-1.
std::vector<std::int16_t> ToSamples(const std::vector<float>& signal);

// The committed file of a clip under the content folder.
std::string ClipPath(std::string_view name);

}  // namespace sky::soundgen

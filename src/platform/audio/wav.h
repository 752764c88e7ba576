// Reading the header of, and writing, the 16-bit PCM WAV files that hold the game's clips.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace sky {

struct WavInfo {
    int sampleRate = 0;
    int channels = 0;
    int bitsPerSample = 0;
    std::uint32_t frames = 0;
    double seconds() const { return sampleRate > 0 ? static_cast<double>(frames) / sampleRate : 0; }
};

// Null when the file is missing, is not a plain file, or is not a PCM WAV file of whole bytes per
// sample.
std::optional<WavInfo> ReadWavInfo(const std::filesystem::path& path);
std::optional<WavInfo> ParseWavInfo(const std::vector<std::uint8_t>& bytes);

// Mono 16-bit samples; false when the file cannot be written.
bool WriteWav(const std::filesystem::path& path, const std::vector<std::int16_t>& samples,
              int sampleRate);

}  // namespace sky

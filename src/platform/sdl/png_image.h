// Reading PNG files into memory, for the textures the window uploads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sky::gl {

struct PngImage {
    int width = 0, height = 0;
    // Channels as stored in the file (1 grey ... 4 RGBA), rows top down.
    int channels = 0;
    std::vector<std::uint8_t> pixels;
    explicit operator bool() const { return width > 0 && height > 0; }
};

// Empty when the file is missing or not a readable image; channels forces 1-4 (0: the file's).
PngImage LoadPng(const std::string& path, int channels = 0);

}  // namespace sky::gl

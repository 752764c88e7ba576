// Writing the window's picture to a PNG file.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace sky {

// RGBA rows bottom up, as GL reads them; the file is written top down.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgbaBottomUp);

}  // namespace sky

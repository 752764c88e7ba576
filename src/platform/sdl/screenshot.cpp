// PNG output through stb_image_write.
#include "platform/sdl/screenshot.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace sky {

bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba) {
    if (width <= 0 || height <= 0 ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4)
        return false;
    const int stride = width * 4;
    // A negative stride from the last row flips the picture while writing.
    return stbi_write_png(path.c_str(), width, height, 4,
                          rgba.data() + static_cast<std::size_t>(height - 1) * stride,
                          -stride) != 0;
}

}  // namespace sky

// PNG reading through stb_image, kept private to this file (tests link their own copy).
#include "platform/sdl/png_image.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace sky::gl {

PngImage LoadPng(const std::string& path, int channels) {
    PngImage image;
    int w = 0, h = 0, n = 0;
    unsigned char* px = stbi_load(path.c_str(), &w, &h, &n, channels);
    if (!px || w <= 0 || h <= 0) {
        stbi_image_free(px);
        return image;
    }
    image.width = w;
    image.height = h;
    image.channels = channels ? channels : n;
    image.pixels.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) *
                                     static_cast<std::size_t>(image.channels));
    stbi_image_free(px);
    return image;
}

}  // namespace sky::gl

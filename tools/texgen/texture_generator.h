// The deterministic maker of the game's surface and sprite textures: the same name always gives
// the same pixels, on every machine.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sky::texgen {

struct Image {
    int width = 0, height = 0;
    int channels = 0;  // 3 (RGB) or 4 (RGBA, for sprites with a transparent surround)
    std::vector<std::uint8_t> pixels;  // rows top to bottom, channels interleaved

    const std::uint8_t* At(int x, int y) const {
        return &pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                        static_cast<std::size_t>(x)) *
                       static_cast<std::size_t>(channels)];
    }
};

struct TextureInfo {
    std::string_view name;  // the file is content/textures/<name>.png
    int width, height, channels;
    bool tilesU, tilesV;  // whether the left/right and top/bottom edges meet without a seam
};

// Every texture the generator makes, in a fixed order.
std::span<const TextureInfo> Textures();

// The pixels of one texture by name; an empty image for an unknown name.
Image Generate(std::string_view name);

// The PNG file bytes of an image (stb's encoder at its highest compression, no timestamps).
std::vector<std::uint8_t> EncodePng(const Image& image);

// The committed file of a texture under the content folder.
std::string TexturePath(std::string_view name);

}  // namespace sky::texgen

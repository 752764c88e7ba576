// Sprite textures: premultiplied so that filtering between a picture's edge and its transparent
// surround does not darken the edge.
#include "platform/sdl/sprite_textures.h"

#include <cstdint>

#include "platform/core/log.h"
#include "platform/sdl/png_image.h"

namespace sky::gl {

// Sprites load on first request: Get returns the cached entry for a name, or checks the name with
// PlainName, reads the PNG, premultiplies it and uploads it. The map owns the GL textures until
// this destructor deletes them, so the GL context must still be current then. Entries whose load
// failed hold texture 0 and are skipped.
SpriteTextures::~SpriteTextures() {
    for (const auto& [name, sprite] : textures_)
        if (sprite.texture) glDeleteTextures(1, &sprite.texture);
}

bool SpriteTextures::PlainName(const std::string& name) {
    if (name.empty() || name.size() > 64) return false;
    for (const char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '_' || c == '-'))
            return false;
    return true;
}

const Sprite& SpriteTextures::Get(const std::string& name) {
    if (const auto it = textures_.find(name); it != textures_.end()) return it->second;
    // The entry goes in before the checks, so a bad name or unreadable file leaves an empty sprite
    // that later calls find without another attempt. Map nodes do not move, so the returned
    // reference survives later inserts.
    Sprite& sprite = textures_[name];
    if (!PlainName(name)) {
        DevLog::Write("Sprite name is not a plain file name: " + name);
        return sprite;
    }
    const std::string path = std::string(SKYWAY_CONTENT_DIR) + "/textures/" + name + ".png";
    PngImage png = LoadPng(path, 4);
    if (!png) {
        DevLog::Write("Sprite texture cannot be read: " + path);
        return sprite;
    }
    // Adding 127 rounds to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 = 2, where plain
    // division gives 1. This must precede the upload, as the mipmaps are averaged from these
    // texels.
    for (std::size_t i = 0; i + 3 < png.pixels.size(); i += 4)
        for (std::size_t c = 0; c < 3; ++c)
            png.pixels[i + c] =
                static_cast<std::uint8_t>((png.pixels[i + c] * png.pixels[i + 3] + 127) / 255);
    sprite.width = png.width;
    sprite.height = png.height;
    glGenTextures(1, &sprite.texture);
    glBindTexture(GL_TEXTURE_2D, sprite.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, png.width, png.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 png.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenerateMipmap(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, 0);
    return sprite;
}

}  // namespace sky::gl

// The interface's picture textures (coin, star, ...), read from the content's texture folder the
// first time an image names them.
#pragma once

#include <map>
#include <string>

#include "platform/sdl/gl.h"

namespace sky::gl {

struct Sprite {
    GLuint texture = 0;
    int width = 0, height = 0;
};

class SpriteTextures {
  public:
    ~SpriteTextures();
    // The mipmapped texture of textures/<name>.png, its colour premultiplied by its alpha; no
    // texture when the name is not a plain file name or the file cannot be read (logged once).
    const Sprite& Get(const std::string& name);
    // Whether a sprite name stays inside the texture folder: letters, digits, '_' and '-'.
    static bool PlainName(const std::string& name);

  private:
    std::map<std::string, Sprite> textures_;
};

}  // namespace sky::gl

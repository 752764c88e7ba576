// Text labels rasterised with SDL2_ttf into coverage textures, laid out, wrapped and cached.
#pragma once

#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/gl.h"

namespace sky::gl {

struct TextImage {
    GLuint texture = 0;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
};

// 0 left, 1 centre, 2 right: how lines line up inside the block.
enum class LineAlign { Left, Center, Right };

class TextCache {
  public:
    ~TextCache();
    // False when SDL2_ttf cannot start or no font file can be opened.
    bool Init(std::string& error);

    // The label's block, wrapped to wrapWidth pixels (0: only at line breaks); null when empty.
    const TextImage* Get(const std::string& text, const std::string& font, int pixelSize,
                         int wrapWidth, LineAlign align);
    // Width and height the block would take.
    std::pair<int, int> Measure(const std::string& text, const std::string& font, int pixelSize,
                                int wrapWidth);
    // Drops textures not used for a while.
    void EndFrame();

    // Markup tags (<b>, <color=...>, <size=...>) are not drawn.
    static std::string StripTags(const std::string& text);

  private:
    const std::string& FaceFor(const std::string& fontName, const std::string& text, int pixelSize);
    TTF_Font* Font(const std::string& name, int pixelSize);
    std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int wrapWidth);

    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::map<std::tuple<std::string, std::string, int, int, int>, TextImage> images_;
    std::uint64_t frame_ = 0;
    bool started_ = false;
};

}  // namespace sky::gl

// Laying out and rasterising labels.
#include "platform/sdl/text_cache.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

namespace sky::gl {
namespace {

// A label passes from font choice through tag stripping and wrapping to one rendered surface per
// line, which Get merges into a single-channel texture and caches. Measure follows the same steps
// without rendering, so both agree on the font and line breaks. Init must succeed before either is
// used, and Get also needs a current GL context. Fonts stay open for the cache's lifetime, while
// images live only as long as they keep being requested, judged by the frame counter that EndFrame
// advances.
constexpr const char* kDebianFonts = "/usr/share/fonts/truetype/dejavu/";

// The Debian font for each of the interface's faces; DejaVu stands in where one is missing.
struct Face {
    const char* name;
    const char* path;
};
constexpr Face kFaces[] = {
    {"default", "/usr/share/fonts/truetype/lato/Lato-Bold.ttf"},
    {"regular", "/usr/share/fonts/truetype/lato/Lato-Regular.ttf"},
    {"title", "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf"},
    {"icons", "/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf"},
};

std::filesystem::path FontPath(const std::string& name) {
    // A font shipped with the game wins; every other name falls back to the Debian font.
    const auto shipped = std::filesystem::path(SKYWAY_CONTENT_DIR) / "fonts" / (name + ".ttf");
    if (std::filesystem::exists(shipped)) return shipped;
    // Any name containing "regular" uses the regular face and, failing that, the lighter DejaVu.
    // Any other name must match the table exactly or it ends at DejaVu Bold. The last path is
    // returned unchecked, so opening it may still fail.
    const bool regular = name.find("regular") != std::string::npos;
    for (const Face& face : kFaces)
        if ((regular ? "regular" : name) == std::string_view(face.name) &&
            std::filesystem::exists(face.path))
            return face.path;
    return std::filesystem::path(kDebianFonts) /
           (regular ? "DejaVuSans.ttf" : "DejaVuSans-Bold.ttf");
}

// The next code point of UTF-8 text (malformed bytes read as themselves).
char32_t NextCodePoint(const std::string& s, std::size_t& i) {
    // The lead byte tells how many continuation bytes follow, each adding six bits. E2 82 AC has
    // two: 0x2, then 0x82, then 0x20AC, the euro sign. The index always moves at least one byte,
    // so callers' loops end, and a sequence cut off by the end of the text stops there.
    const auto b = static_cast<unsigned char>(s[i++]);
    const int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
    char32_t c = extra == 3 ? b & 0x07u : extra == 2 ? b & 0x0Fu : extra == 1 ? b & 0x1Fu : b;
    for (int k = 0; k < extra && i < s.size(); ++k)
        c = (c << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    return c;
}

}  // namespace

// Fonts must be closed before TTF_Quit shuts the library down, and the GL context must still be
// current for the textures.
TextCache::~TextCache() {
    for (auto& [key, image] : images_) glDeleteTextures(1, &image.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    if (started_) TTF_Quit();
}

bool TextCache::Init(std::string& error) {
    if (TTF_Init() != 0) {
        error = TTF_GetError();
        return false;
    }
    // Set before the font check, so that the destructor still balances TTF_Init when no font
    // opens.
    started_ = true;
    if (!Font("default", 20)) {
        error = "no font: " + FontPath("default").string();
        return false;
    }
    return true;
}

TTF_Font* TextCache::Font(const std::string& name, int pixelSize) {
    // Clamping before the key is built lets all sizes below 4 share one entry, and likewise all
    // above 400.
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(name, pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont(FontPath(name).c_str(), pixelSize);
    // A failed open is stored as null too, so a missing font is not searched for on disk at every
    // label.
    fonts_.emplace(key, font);
    return font;
}

std::string TextCache::StripTags(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            const std::size_t close = text.find('>', i);
            const std::string tag =
                close == std::string::npos ? "" : text.substr(i + 1, close - i - 1);
            // Opening and closing tags are matched alike, so "<b>Hi</b>" becomes "Hi". A '<' with
            // no '>' after it, or around an unknown tag, stays as ordinary text.
            const std::string bare = tag.starts_with("/") ? tag.substr(1) : tag;
            if (bare == "b" || bare == "i" || bare.starts_with("color") ||
                bare.starts_with("size")) {
                // The loop's own increment then steps past the '>'.
                i = close;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::vector<std::string> TextCache::Wrap(TTF_Font* font, const std::string& text, int wrapWidth) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // The test is <= so that empty text still gives one empty line and a trailing line break gives
    // an empty last one; Get and Measure count these in the height.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string para = text.substr(start, end - start);
        if (wrapWidth <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            std::size_t at = 0;
            while (at <= para.size()) {
                std::size_t space = std::min(para.find(' ', at), para.size());
                const std::string word = para.substr(at, space - at);
                const std::string candidate = line.empty() ? word : line + " " + word;
                int w = 0, h = 0;
                TTF_SizeUTF8(font, candidate.c_str(), &w, &h);
                // Greedy filling: with words 40, 30 and 50 wide, spaces of 5 and a limit of 80,
                // the first two fit at 75 and the third starts a new line. A word wider than the
                // limit is not split; it takes a line of its own and overflows.
                if (w > wrapWidth && !line.empty()) {
                    lines.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                at = space + 1;
            }
            lines.push_back(line);
        }
        start = end + 1;
    }
    return lines;
}

std::pair<int, int> TextCache::Measure(const std::string& text, const std::string& requested,
                                       int pixelSize, int wrapWidth) {
    TTF_Font* font = Font(FaceFor(requested, text, pixelSize), pixelSize);
    if (!font) return {0, 0};
    int width = 0;
    const auto lines = Wrap(font, StripTags(text), wrapWidth);
    for (const std::string& line : lines) {
        int w = 0, h = 0;
        TTF_SizeUTF8(font, line.c_str(), &w, &h);
        width = std::max(width, w);
    }
    // Height counts lines, not ink: empty text measures 0 wide and one line high, though Get
    // returns null for it.
    return {width, TTF_FontLineSkip(font) * static_cast<int>(lines.size())};
}

const std::string& TextCache::FaceFor(const std::string& fontName, const std::string& text,
                                      int pixelSize) {
    // The title face has capitals, digits and signs only: other text falls back to the default.
    static const std::string fallback = "default";
    if (fontName != "title") return fontName;
    TTF_Font* font = Font(fontName, pixelSize);
    if (!font) return fallback;
    for (std::size_t i = 0; i < text.size();)
        if (!TTF_GlyphIsProvided32(font, NextCodePoint(text, i))) return fallback;
    return fontName;
}

const TextImage* TextCache::Get(const std::string& text, const std::string& requested,
                                int pixelSize, int wrapWidth, LineAlign align) {
    // The key holds the requested font, not the one FaceFor picks, so a hit skips the glyph checks
    // as well as the layout.
    auto key = std::make_tuple(text, requested, pixelSize, wrapWidth, static_cast<int>(align));
    auto it = images_.find(key);
    if (it != images_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = Font(FaceFor(requested, text, pixelSize), pixelSize);
    if (!font) return nullptr;
    const auto lines = Wrap(font, StripTags(text), wrapWidth);
    const int skip = TTF_FontLineSkip(font);
    std::vector<SDL_Surface*> rendered;
    int width = 0;
    for (const std::string& line : lines) {
        SDL_Surface* s = line.empty()
                             ? nullptr
                             : TTF_RenderUTF8_Blended(font, line.c_str(), {255, 255, 255, 255});
        // Empty lines keep a null slot, so a surface's index is still its line number when rows
        // are placed below.
        rendered.push_back(s);
        if (s) width = std::max(width, s->w);
    }
    const int height = skip * static_cast<int>(lines.size());
    // Nothing is cached for a label without pixels, so it is laid out again at each request.
    if (width == 0 || height == 0) {
        for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
        return nullptr;
    }
    // Coverage only: the label's colour is applied when drawing. Surfaces are 32-bit with
    // padded rows, so read each pixel's alpha through the pitch and the format's mask.
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        SDL_Surface* s = rendered[i];
        if (!s) continue;
        SDL_LockSurface(s);
        const int x0 = align == LineAlign::Left     ? 0
                       : align == LineAlign::Center ? (width - s->w) / 2
                                                    : width - s->w;
        const int y0 = static_cast<int>(i) * skip;
        const SDL_PixelFormat* f = s->format;
        // A surface can be taller than the line skip, so the last line's rows are cut at the
        // block's height to stay inside the buffer.
        for (int y = 0; y < s->h && y0 + y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) {
                std::uint32_t px;
                std::memcpy(&px, row + x * 4, 4);
                coverage[static_cast<std::size_t>(y0 + y) * width + x0 + x] =
                    static_cast<std::uint8_t>((px & f->Amask) >> f->Ashift);
            }
        }
        SDL_UnlockSurface(s);
        SDL_FreeSurface(s);
    }
    TextImage image;
    image.width = width;
    image.height = height;
    image.lastUsed = frame_;
    glGenTextures(1, &image.texture);
    glBindTexture(GL_TEXTURE_2D, image.texture);
    // Coverage rows are packed at one byte a pixel. With the default alignment of 4, a block 5
    // wide would be read as if each row took 8 bytes, skewing the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE,
                 coverage.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // The default minifying filter expects mipmaps, which this texture does not have, so it would
    // not sample properly without this.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Map nodes stay put, so the pointer holds until EndFrame drops the image; callers should ask
    // again each frame, which also renews lastUsed.
    return &images_.emplace(key, image).first->second;
}

void TextCache::EndFrame() {
    ++frame_;
    // Counters and timers change every frame: their old texts go after a couple of seconds.
    std::erase_if(images_, [this](auto& kv) {
        // An image last used in frame 10 is kept while the counter is at most 130 and goes at 131.
        // Its texture is deleted here because TextImage does not free it itself.
        if (kv.second.lastUsed + 120 >= frame_) return false;
        glDeleteTextures(1, &kv.second.texture);
        return true;
    });
}

}  // namespace sky::gl

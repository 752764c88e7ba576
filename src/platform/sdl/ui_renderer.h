// Draws the UI model over the 3D view: images with colour, alpha and fill, labels, button looks.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "platform/sdl/flat_batch.h"
#include "platform/sdl/sprite_textures.h"
#include "platform/sdl/text_cache.h"
#include "platform/ui/ui.h"

namespace sky {
class ColorPicker;
}

namespace sky::gl {

// In color_picker_draw.cpp.
void DrawColorPicker(FlatBatch& flat, const Mat4& ortho, const ColorPicker& picker);

class UiRenderer {
  public:
    bool Init(std::string& error);
    // Whether an opaque image covers the whole screen this frame: nothing beneath it shows.
    bool CoversScreen(int width, int height);
    // Draws the interface from the topmost opaque full-screen image up (all of it when none).
    void Render(int width, int height, FlatBatch& flat);
    // Shared with the ad overlay: a label centred (or aligned) in a screen rectangle.
    void DrawLabel(FlatBatch& flat, const Mat4& ortho, const ScreenRect& rect,
                   const std::string& text, int pixelSize, Color color,
                   Text::Anchor anchor = Text::Anchor::MiddleCenter, bool wrap = true,
                   const std::string& font = "default");
    void EndFrame() { text_.EndFrame(); }

    // What a button's look does to its graphic's colour.
    static Color ButtonTint(Color color, bool interactable, bool pressed);

    // How far a held button shrinks, and how long a newly shown panel takes to appear.
    static constexpr float kPressedScale = 0.93f;
    static constexpr float kShowSeconds = 0.22f;
    // Whether an image gets the rounded panel look (else a plain or filled rectangle).
    static bool Rounded(const Image& image, const ScreenRect& r, int width, int height);

  private:
    // Particle effects that live on the screen (confetti over the panels), in one batch.
    void DrawScreenParticles(FlatBatch& flat, const Mat4& ortho);
    void DrawImage(FlatBatch& flat, const Mat4& ortho, const Image& image, const ScreenRect& r,
                   Color color, bool rounded, float pixelScale);
    void DrawText(FlatBatch& flat, const Mat4& ortho, const Text& text, const ScreenRect& r,
                  Color color);
    int BestFit(const Text& text, float scale, const ScreenRect& r);
    int PixelSize(const Text& text, const ScreenRect& r);
    // Where a button's icon and label go as one group centred on the button: the centres of the
    // icon and of the label's text; false when the button has no icon beside a label.
    struct IconRow {
        float iconCentre = 0, labelCentre = 0;
        bool valid = false;
    };
    const IconRow& IconRowOf(const GameObject& button);

    void Order(int width, int height);

    TextCache text_;
    SpriteTextures sprites_;
    std::map<const GameObject*, IconRow> rows_;
    // This frame's draw order and where drawing starts in it; ordered_ until Render uses them.
    std::vector<Graphic*> order_;
    std::size_t first_ = 0;
    bool covered_ = false;
    bool ordered_ = false;
    // When each panel (a canvas's child) was first drawn in its current showing.
    std::map<const GameObject*, std::chrono::steady_clock::time_point> shownSince_;
    std::map<std::tuple<std::string, int, int, int, int>, int> bestFit_;
};

}  // namespace sky::gl

// Small helpers the scene set-ups use to lay out canvases, panels, labels and buttons.
#pragma once

#include <string>

#include "frontend/icon_glyphs.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace sky::ui {

// Where a rectangle sits in its parent: anchors (0..1), pivot, position from the anchor and size,
// in canvas units of the 1920 x 1080 reference layout.
struct Place {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 position{};
    Vec2 size{100, 100};
    Vec2 pivot{0.5f, 0.5f};

    static Place Fill() { return {{0, 0}, {1, 1}, {}, {}, {0.5f, 0.5f}}; }
    static Place At(Vec2 anchor, Vec2 position, Vec2 size) {
        return {anchor, anchor, position, size, anchor};
    }
    static Place Centre(Vec2 position, Vec2 size) {
        return {{0.5f, 0.5f}, {0.5f, 0.5f}, position, size, {0.5f, 0.5f}};
    }
};

// A screen-space canvas scaled from the reference resolution.
GameObject& Canvas(const std::string& name, int sortingOrder, GameObject* parent = nullptr);
// An empty rectangle (a group), a plain coloured image, a label, a button with its label.
GameObject& Group(GameObject& parent, const std::string& name, const Place& place);
GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color);
GameObject& Label(GameObject& parent, const std::string& name, const Place& place,
                  const std::string& text, int fontSize, Color color = {1, 1, 1, 1});
GameObject& Button(GameObject& parent, const std::string& name, const Place& place,
                   const std::string& text, Color color = {0.16f, 0.5f, 0.95f, 1});
// A picture from the content's textures (a sprite such as "coin" or "star"), tinted by colour.
GameObject& Picture(GameObject& parent, const std::string& name, const Place& place,
                    const std::string& sprite, Color color = {1, 1, 1, 1});
// Turns a panel or button into the picture itself, in its own colours (a star-shaped button).
void UsePicture(GameObject& object, const std::string& sprite);
// A rating button drawn as the star picture, its number in dark ink on it.
void RatingStar(GameObject& button);
// A glyph of the icon font (one of ui::icon), as a label.
GameObject& Icon(GameObject& parent, const std::string& name, const Place& place, const char* glyph,
                 int fontSize, Color color = {1, 1, 1, 1});
// The icon that goes with a button's label: beside it, or in its place for a bare symbol.
struct ButtonIcon {
    const char* glyph = nullptr;
    bool replacesText = false;
};
ButtonIcon IconForLabel(const std::string& text);

// Binds a button of the tree to an operation of a component, with an optional argument.
void Bind(GameObject& button, Component& target, std::string_view op, Value arg = {});

// The label component on the object or its first descendant that has one.
sky::Text* TextOf(GameObject& object);

}  // namespace sky::ui

// Small helpers the scene set-ups use to lay out canvases, panels, labels and buttons.
#pragma once

#include <string>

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
// A glyph of the icon font (one of the icons below), as a label.
GameObject& Icon(GameObject& parent, const std::string& name, const Place& place, const char* glyph,
                 int fontSize, Color color = {1, 1, 1, 1});
// The icon that goes with a button's label: beside it, or in its place for a bare symbol.
struct ButtonIcon {
    const char* glyph = nullptr;
    bool replacesText = false;
};
ButtonIcon IconForLabel(const std::string& text);

namespace icon {
inline constexpr const char* kPause = "\uE034";
inline constexpr const char* kHome = "\uE88A";
inline constexpr const char* kRestart = "\uE042";
inline constexpr const char* kNext = "\uE044";
inline constexpr const char* kForward = "\uE409";
inline constexpr const char* kBack = "\uE408";
inline constexpr const char* kPlay = "\uE037";
inline constexpr const char* kSettings = "\uE8B8";
inline constexpr const char* kMusicOn = "\uE405";
inline constexpr const char* kMusicOff = "\uE440";
inline constexpr const char* kSoundOn = "\uE050";
inline constexpr const char* kSoundOff = "\uE04F";
inline constexpr const char* kLock = "\uE897";
inline constexpr const char* kVideo = "\uE63A";
inline constexpr const char* kCoin = "\uE263";
inline constexpr const char* kStar = "\uE838";
inline constexpr const char* kShare = "\uE80D";
inline constexpr const char* kHand = "\uE913";
inline constexpr const char* kGarage = "\uE531";
inline constexpr const char* kPaint = "\uE40A";
inline constexpr const char* kClose = "\uE5CD";
inline constexpr const char* kCheck = "\uE5CA";
inline constexpr const char* kTimer = "\uE425";
inline constexpr const char* kFlag = "\uE153";
}  // namespace icon

// Binds a button of the tree to an operation of a component, with an optional argument.
void Bind(GameObject& button, Component& target, std::string_view op, Value arg = {});

// The label component on the object or its first descendant that has one.
sky::Text* TextOf(GameObject& object);

}  // namespace sky::ui

// Scene set-up helpers for interface trees.
#include "scenes/ui_builder.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace sky::ui {
namespace {

// Builds interface objects by layering components on one another. Group creates an object with a
// rectangle, Panel adds an image to it and Label a text; Picture, Icon and Button are made from
// those. Each builder returns the new object, so that calls can nest or restyle it afterwards with
// UsePicture, RatingStar and Bind. Button asks IconForLabel whether its text has an icon and lays
// out its contents to suit.
RectTransform& Rect(GameObject& object, const Place& place) {
    auto& rt = object.AddComponent<RectTransform>();
    rt.anchorMin = place.anchorMin;
    rt.anchorMax = place.anchorMax;
    rt.anchoredPosition = place.position;
    rt.sizeDelta = place.size;
    rt.pivot = place.pivot;
    return rt;
}

}  // namespace

GameObject& Canvas(const std::string& name, int sortingOrder, GameObject* parent) {
    GameObject& object = GameObject::Create(name, parent);
    object.AddComponent<RectTransform>().Fill();
    // The sky:: is needed: inside this namespace the plain name means the function, which hides
    // the component type. Button and its component are told apart in the same way.
    object.AddComponent<sky::Canvas>().sortingOrder = sortingOrder;
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};
    scaler.matchWidthOrHeight = 0.5f;
    return object;
}

GameObject& Group(GameObject& parent, const std::string& name, const Place& place) {
    GameObject& object = GameObject::Create(name, &parent);
    Rect(object, place);
    return object;
}

GameObject& Panel(GameObject& parent, const std::string& name, const Place& place, Color color) {
    GameObject& object = Group(parent, name, place);
    object.AddComponent<Image>().color = color;
    return object;
}

// The typeface depends on the object's name, so renaming a "Title" or "ChapterTitle" object also
// changes its font.
GameObject& Label(GameObject& parent, const std::string& name, const Place& place,
                  const std::string& text, int fontSize, Color color) {
    GameObject& object = Group(parent, name, place);
    auto& label = object.AddComponent<sky::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.resizeTextMaxSize = fontSize;
    label.color = color;
    // Titles take the display face (it falls back to the text face for letters it lacks).
    if (name == "Title" || name == "ChapterTitle") label.font = "title";
    return object;
}

GameObject& Picture(GameObject& parent, const std::string& name, const Place& place,
                    const std::string& sprite, Color color) {
    GameObject& object = Panel(parent, name, place, color);
    // Panel has just added the image, so the pointer needs no test here.
    auto* image = object.GetComponent<Image>();
    image->sprite = sprite;
    // A picture beside a label or on a button never takes a press itself.
    image->raycastTarget = false;
    return object;
}

// Leaves raycastTarget as it was, unlike Picture, so a button turned into a picture keeps its
// press handling. The white tint replaces the panel's colour, which would otherwise stain the
// sprite.
void UsePicture(GameObject& object, const std::string& sprite) {
    auto* image = object.GetComponent<Image>();
    SKY_ASSERT(image, "only an image can show a picture");
    image->sprite = sprite;
    image->color = {1, 1, 1, 1};
}

void RatingStar(GameObject& button) {
    UsePicture(button, "star");
    // A button built with empty text has no number to recolour, so it only gets the star.
    if (auto* number = TextOf(button)) number->color = {0.35f, 0.2f, 0.02f, 1};
}

GameObject& Icon(GameObject& parent, const std::string& name, const Place& place, const char* glyph,
                 int fontSize, Color color) {
    GameObject& object = Label(parent, name, place, glyph, fontSize, color);
    // Set after Label has run, so it overrides whatever face Label chose from the name.
    object.GetComponent<sky::Text>()->font = "icons";
    return object;
}

// Matches the whole text regardless of case: "Restart" finds RESTART, but a trailing space or a
// longer phrase finds nothing. Without a match the result has a null glyph, which Button takes as
// no icon.
ButtonIcon IconForLabel(const std::string& text) {
    std::string key;
    // The cast matters for bytes above 127, as in UTF-8 text: toupper is undefined for negative
    // values other than EOF.
    for (const char c : text) key += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Entries marked true are bare symbols whose glyph replaces the text; the others keep their
    // words and may get the icon beside them.
    static const std::pair<const char*, ButtonIcon> kTable[] = {
        {"II", {icon::kPause, true}},     {"<", {icon::kBack, true}},
        {">", {icon::kForward, true}},    {"HOME", {icon::kHome}},
        {"RESTART", {icon::kRestart}},    {"RESUME", {icon::kPlay}},
        {"NEXT", {icon::kNext}},          {"PLAY", {icon::kPlay}},
        {"GARAGE", {icon::kGarage}},      {"PAINT", {icon::kPaint}},
        {"SETTINGS", {icon::kSettings}},  {"SHARE", {icon::kShare}},
        {"RATE US", {icon::kStar}},       {"RATE NOW", {icon::kStar}},
        {"FREE COINS", {icon::kCoin}},    {"WATCH VIDEO", {icon::kVideo}},
        {"SKIP (VIDEO)", {icon::kVideo}}, {"REVIVE", {icon::kVideo}},
        {"MUSIC ON", {icon::kMusicOn}},   {"MUSIC OFF", {icon::kMusicOff}},
        {"SOUND ON", {icon::kSoundOn}},   {"SOUND OFF", {icon::kSoundOff}},
        {"CLOSE", {icon::kClose}},        {"BACK", {icon::kBack}},
        {"TIMER MODE", {icon::kTimer}},   {"CAMPAIGN", {icon::kFlag}},
    };
    for (const auto& [label, found] : kTable)
        if (key == label) return found;
    return {};
}

GameObject& Button(GameObject& parent, const std::string& name, const Place& place,
                   const std::string& text, Color color) {
    GameObject& object = Panel(parent, name, place, color);
    object.AddComponent<sky::Button>();
    if (text.empty()) return object;
    // Half the button's height, at most 48: a height of 60 gives 30, and 120 gives 48. Heights
    // under 18 come out at 8 or less, and the label below then uses 24 instead.
    const int size = static_cast<int>(std::min(place.size.y * 0.5f, 48.0f));
    const ButtonIcon icon = IconForLabel(text);
    if (icon.glyph && icon.replacesText) {
        // The glyph object is named "Text" like an ordinary label, so the button's child has the
        // same name either way.
        Icon(object, "Text", Place::Fill(), icon.glyph, static_cast<int>(place.size.y * 0.6f));
        return object;
    }
    GameObject& label = Label(object, "Text", Place::Fill(), text, size > 8 ? size : 24);
    // Narrower buttons keep only their words: at height 100 the icon needs a width of at least
    // 220.
    if (icon.glyph && place.size.x >= 2.2f * place.size.y) {
        // The icon takes a square at the left end; the label keeps the rest.
        const float side = place.size.y * 0.62f;
        // At height 100 this is a 62-unit square centred 50 from the left edge, so it spans 19 to
        // 81.
        Icon(object, "Icon", {{0, 0.5f}, {0, 0.5f}, {place.size.y * 0.5f, 0}, {side, side}},
             icon.glyph, static_cast<int>(side));
        auto* rt = label.GetComponent<RectTransform>();
        // At height 100 the label becomes 80 narrower and moves right by 40, so its left edge sits
        // at 80 while its right edge stays on the button's.
        rt->anchoredPosition = {place.size.y * 0.4f, 0};
        rt->sizeDelta = {-place.size.y * 0.8f, 0};
    }
    return object;
}

void Bind(GameObject& button, Component& target, std::string_view op, Value arg) {
    // Looks on the object itself, so pass what Button returned, not its label or icon.
    auto* b = button.GetComponent<sky::Button>();
    SKY_ASSERT(b, "only a button can be bound to an operation");
    b->onClick.AddListener(target, op, std::move(arg));
}

// The result can be null, so callers must test it as RatingStar does.
sky::Text* TextOf(GameObject& object) {
    return object.GetComponentInChildren<sky::Text>(true);
}

}  // namespace sky::ui

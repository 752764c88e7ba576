// Scene set-up helpers for interface trees.
#include "scenes/ui_builder.h"

#include <algorithm>

namespace sky::ui {
namespace {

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

GameObject& Label(GameObject& parent, const std::string& name, const Place& place,
                  const std::string& text, int fontSize, Color color) {
    GameObject& object = Group(parent, name, place);
    auto& label = object.AddComponent<sky::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.resizeTextMaxSize = fontSize;
    label.color = color;
    return object;
}

GameObject& Button(GameObject& parent, const std::string& name, const Place& place,
                   const std::string& text, Color color) {
    GameObject& object = Panel(parent, name, place, color);
    object.AddComponent<sky::Button>();
    if (!text.empty()) {
        const int size = static_cast<int>(std::min(place.size.y * 0.5f, 48.0f));
        Label(object, "Text", Place::Fill(), text, size > 8 ? size : 24);
    }
    return object;
}

void Bind(GameObject& button, Component& target, std::string_view op, Value arg) {
    auto* b = button.GetComponent<sky::Button>();
    SKY_ASSERT(b, "only a button can be bound to an operation");
    b->onClick.AddListener(target, op, std::move(arg));
}

sky::Text* TextOf(GameObject& object) {
    return object.GetComponentInChildren<sky::Text>(true);
}

}  // namespace sky::ui

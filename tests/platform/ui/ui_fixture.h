// A small UI scene for tests: an engine with the event system, a screen and helpers to lay out
// canvases, images and buttons.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/core.h"
#include "platform/input/input.h"
#include "platform/ui/ui.h"

namespace sky::testing {

class UiTest : public ::testing::Test {
  protected:
    UiTest() {
        Screen::Set(1920, 1080, 160);
        Input::Reset();
    }
    ~UiTest() override {
        Screen::Set(1920, 1080, 160);
        Input::Reset();
    }

    GameObject& MakeCanvas(const std::string& name, int sortingOrder = 0,
                           Vec2 reference = {1920, 1080}, float match = 0.5f) {
        GameObject& o = GameObject::Create(name);
        o.AddComponent<Canvas>().sortingOrder = sortingOrder;
        auto& scaler = o.AddComponent<CanvasScaler>();
        scaler.referenceResolution = reference;
        scaler.matchWidthOrHeight = match;
        return o;
    }

    // An element centred on (x, y) of its parent's centre, w by h units.
    RectTransform& Rect(const std::string& name, GameObject& parent, Vec2 position = {},
                        Vec2 size = {100, 100}) {
        GameObject& o = GameObject::Create(name, &parent);
        auto& rt = o.AddComponent<RectTransform>();
        rt.anchoredPosition = position;
        rt.sizeDelta = size;
        return rt;
    }
    Image& MakeImage(const std::string& name, GameObject& parent, Vec2 position = {},
                     Vec2 size = {100, 100}) {
        return Rect(name, parent, position, size).gameObject().AddComponent<Image>();
    }
    Button& MakeButton(const std::string& name, GameObject& parent, Vec2 position = {},
                       Vec2 size = {100, 100}) {
        return MakeImage(name, parent, position, size).gameObject().AddComponent<Button>();
    }

    // Declared after the engine: it leaves the engine's systems before the engine goes.
    Engine engine;
    EventSystem events;
};

}  // namespace sky::testing

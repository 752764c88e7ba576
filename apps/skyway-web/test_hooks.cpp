// What the browser tests read: values by the scenario runner's references, where a button bound
// to an operation is on screen, and the active car's pose. Nothing here changes the game.
#include "test_hooks.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/core.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "refs.h"

namespace sky::web {
namespace {

std::string& Answer() {
    static std::string text;
    return text;
}

const char* Reply(std::string text) {
    Answer() = std::move(text);
    return Answer().c_str();
}

// An argument as the runner reads it: none, true/false, a whole number, else text.
Value ParseArg(const std::string& text) {
    if (text.empty()) return {};
    if (text == "true") return true;
    if (text == "false") return false;
    char* end = nullptr;
    const long n = std::strtol(text.c_str(), &end, 10);
    if (end && *end == '\0') return static_cast<int>(n);
    return text;
}

// A screen point (drawable pixels, origin bottom left) as "x y" in CSS pixels from the top left.
// Scaled by the screen size the game knows, not the canvas's: while the drawing scale changes the
// canvas is resized a frame before the game lays out and places touches by the new size.
const char* PagePoint(Vec2 p) {
    const double cssWidth =
        EM_ASM_DOUBLE({ return Module["canvas"].getBoundingClientRect().width; });
    const double cssHeight =
        EM_ASM_DOUBLE({ return Module["canvas"].getBoundingClientRect().height; });
    const double sx = Screen::width() / std::max(1.0, cssWidth);
    const double sy = Screen::height() / std::max(1.0, cssHeight);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", p.x / sx, (Screen::height() - p.y) / sy);
    return Reply(text);
}

}  // namespace

void InstallTestHooks() {}

}  // namespace sky::web

extern "C" {

// The value of a reference ("LevelManager.CurrentLevel"), or "missing: why".
EMSCRIPTEN_KEEPALIVE const char* skyway_value(const char* ref) {
    const sky::sim::Resolved r = sky::sim::Resolve(ref);
    return sky::web::Reply(r.found() ? r.value.ToString() : "missing: " + r.message);
}

EMSCRIPTEN_KEEPALIVE int skyway_scene() {
    return sky::Engine::Get().activeSceneIndex();
}

// "x y" in CSS pixels from the page's top left: the centre of the visible, interactable button
// bound to the operation that a press there reaches; "" when there is none.
EMSCRIPTEN_KEEPALIVE const char* skyway_button(const char* op, const char* arg) {
    using namespace sky;
    const Value want = web::ParseArg(arg);
    for (Component* c : Engine::Get().components()) {
        auto* button = dynamic_cast<Button*>(c);
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        if (!button->Binds(op, want)) continue;
        const auto* rt = button->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        const Vec2 centre = rt->ScreenRectOnScreen().center();
        if (EventSystem::ButtonAt(centre) != button) continue;
        return web::PagePoint(centre);
    }
    return web::Reply("");
}

// "x y z yaw" of the active car, yaw in degrees; "" when no car drives.
EMSCRIPTEN_KEEPALIVE const char* skyway_car() {
    using namespace sky;
    const sim::Resolved r = sim::Resolve("CarManager.currentVehicleController");
    GameObject* car = r.found() ? sim::ObjectOf(r.value) : nullptr;
    if (!car) return web::Reply("");
    const Vec3 p = car->transform().position();
    const Vec3 f = car->transform().forward();
    const double yaw = std::atan2(f.x, f.z) * 180.0 / 3.14159265358979323846;
    char text[128];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f %.3f", p.x, p.y, p.z, yaw);
    return web::Reply(text);
}

EMSCRIPTEN_KEEPALIVE int skyway_interstitial_shown() {
    return sky::ads::SimulatedNetwork::Get().InterstitialOnScreen() ? 1 : 0;
}

// "x y" in CSS pixels of the centre of the element a reference names ("TouchDriveControls.gas");
// "" when it is not an active element on screen.
EMSCRIPTEN_KEEPALIVE const char* skyway_centre(const char* ref) {
    using namespace sky;
    const sim::Resolved r = sim::Resolve(ref);
    GameObject* object = r.found() ? sim::ObjectOf(r.value) : nullptr;
    if (!object || !object->activeInHierarchy()) return web::Reply("");
    const auto* rt = object->GetComponent<RectTransform>();
    if (!rt) return web::Reply("");
    return web::PagePoint(rt->ScreenRectOnScreen().center());
}

// A stored whole number as text; "" when the key is unset.
EMSCRIPTEN_KEEPALIVE const char* skyway_pref(const char* key) {
    using namespace sky;
    if (!PlayerPrefs::HasKey(key)) return web::Reply("");
    return web::Reply(std::to_string(PlayerPrefs::GetInt(key)));
}
}

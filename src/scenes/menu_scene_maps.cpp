// The level maps of the menu: sixty numbered buttons, each under its own lock, on six pages of ten.
#include "scenes/menu_scene_maps.h"

#include <string>

#include "level_select/level_select.h"
#include "scenes/ui_builder.h"

namespace sky {

using ui::Place;

namespace {

constexpr Vec2 kButtonSize{200, 200};
constexpr float kColumnStep = 240;
constexpr float kRowY = 130;

Vec2 ButtonPosition(int slot) {
    return {-480 + static_cast<float>(slot % 5) * kColumnStep, slot < 5 ? kRowY : -kRowY};
}

// Each chapter's tiles in their own shade of the map's colour.
Color ChapterColor(Color accent, int chapter) {
    static constexpr Color kTints[] = {{1.0f, 1.0f, 1.0f, 1},  {0.55f, 1.0f, 0.6f, 1},
                                       {1.0f, 0.7f, 0.45f, 1}, {0.8f, 0.55f, 1.0f, 1},
                                       {1.0f, 0.5f, 0.6f, 1},  {0.5f, 0.9f, 1.0f, 1}};
    const Color t = kTints[chapter % std::size(kTints)];
    auto mix = [](float a, float b) {
        return std::min(1.0f, a * 0.45f + a * b * 0.55f + 0.1f * b);
    };
    return {mix(accent.r, t.r), mix(accent.g, t.g), mix(accent.b, t.b), accent.a};
}

}  // namespace

GameObject& BuildLevelMapPanel(GameObject& parent, GameObject& loadingCanvas, LevelMap& map,
                               GettingLevelNumber& levelNumber, const char* name, const char* title,
                               Color accent) {
    GameObject& root = ui::Group(parent, name, Place::Fill());
    map.LevelSelection_Canvas = &root;
    ui::Label(root, "Title", Place::At({0.5f, 1}, {-60, -40}, {900, 90}), title, 64);
    for (int c = 0; c < LevelMap::kChapters; ++c) {
        // The pages sit left of centre so that the right edge stays clear for the banners.
        GameObject& page = ui::Group(root, "Chapter" + std::to_string(c + 1),
                                     Place::Centre({-100, -20}, {1300, 600}));
        map.chapter.push_back(&page);
        ui::Label(page, "ChapterTitle", Place::At({0.5f, 1}, {0, 20}, {600, 60}),
                  "Chapter " + std::to_string(c + 1), 40, {1, 0.85f, 0.3f, 1});
        for (int slot = 0; slot < LevelMap::kLevelsPerChapter; ++slot) {
            const int level = c * LevelMap::kLevelsPerChapter + slot + 1;
            const Place place = Place::Centre(ButtonPosition(slot), kButtonSize);
            GameObject& button = ui::Button(page, "Level" + std::to_string(level), place,
                                            std::to_string(level), ChapterColor(accent, c));
            if (auto* number = ui::TextOf(button)) number->font = "title";
            ui::Bind(button, levelNumber, "Btn_OnClickToGetCurrentLevel", Value(level));
            map.levelButtons.push_back(button.GetComponent<Button>());
            // A sibling drawn after the button: the topmost hit, so a locked level's press stops
            // here instead of reaching the button.
            GameObject& lock =
                ui::Panel(page, "Lock" + std::to_string(level), place, {0.08f, 0.08f, 0.1f, 1});
            ui::Icon(lock, "Text", Place::Fill(), ui::icon::kLock, 64, {0.7f, 0.7f, 0.75f, 1});
            map.LockedLevel.push_back(&lock);
        }
    }
    GameObject& previous =
        ui::Button(root, "Previous", Place::At({0, 0.5f}, {90, -40}, {160, 160}), "<", accent);
    ui::Bind(previous, map, "Btn_Previous");
    map.previous = previous.GetComponent<Button>();
    GameObject& next =
        ui::Button(root, "Next", Place::At({1, 0.5f}, {-200, -40}, {160, 160}), ">", accent);
    ui::Bind(next, map, "Btn_Next");
    map.next = next.GetComponent<Button>();

    GameObject& loading = ui::Panel(loadingCanvas, std::string(name) + "LoadingPanel",
                                    Place::Fill(), {0.05f, 0.06f, 0.09f, 1});
    ui::Label(loading, "Text", Place::Centre({0, 0}, {900, 120}), "Loading...", 72);
    loading.SetActive(false);
    map.LoadingPanel = &loading;
    return root;
}

}  // namespace sky

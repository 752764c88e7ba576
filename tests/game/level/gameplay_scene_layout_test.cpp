// The gameplay scene's set-up: every button stays clear of the banners' places on common screens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "level/level.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"

namespace sky {
namespace {

bool Overlap(const ScreenRect& a, const ScreenRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

void ShowAll(GameObject& object) {
    object.SetActive(true);
    for (GameObject* child : object.children()) ShowAll(*child);
}

TEST(GameplaySceneLayout, ButtonsStayClearOfTheBanners) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "skyway-layout-XXXXXX").string();
    const std::filesystem::path dir = mkdtemp(pattern.data());
    {
        Runtime runtime(RuntimeConfig{dir, true});
        RegisterGameClasses();
        RegisterScenes(runtime.engine());
        runtime.engine().Build([] { CreatePersistentObjects(); });
        runtime.engine().LoadScene(3);
        runtime.engine().Frame();
        LevelManager& level = *LevelManager::instance;
        ShowAll(*level.Canvas);
        ShowAll(*level.VehicleCanvas);
        // The revive button's place once it has slid in.
        level.ReviveButtonRectTransform->anchoredPosition = {0, 0};

        struct Device {
            int width, height;
            float dpi;
        };
        for (const Device& d : {Device{1920, 1080, 160}, Device{1280, 720, 160},
                                Device{2400, 1080, 400}, Device{2048, 1536, 320}}) {
            Screen::Set(d.width, d.height, d.dpi);
            const float px = d.dpi / 160;
            const auto w = static_cast<float>(d.width);
            const auto h = static_cast<float>(d.height);
            // Small and long banners at the top right, the large one at the bottom right.
            const ScreenRect top{w - 728 * px, h - 50 * px, 728 * px, 50 * px};
            const ScreenRect bottom{w - 300 * px, 0, 300 * px, 250 * px};
            // The large banner shows only behind the panels, which cover the driving controls.
            auto underPanels = [&](const Button* b) {
                for (const GameObject* o = &b->gameObject(); o; o = o->parent())
                    if (o == level.VehicleCanvas) return true;
                return false;
            };
            std::vector<Button*> buttons;
            for (Component* c : runtime.engine().components())
                if (auto* b = dynamic_cast<Button*>(c); b && b->isActiveAndEnabled())
                    buttons.push_back(b);
            ASSERT_GT(buttons.size(), 20u);
            for (Button* b : buttons) {
                const ScreenRect r =
                    b->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen();
                EXPECT_FALSE(Overlap(r, top)) << b->gameObject().name << " at " << d.width;
                if (!underPanels(b)) {
                    EXPECT_FALSE(Overlap(r, bottom)) << b->gameObject().name << " at " << d.width;
                }
            }
        }
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace sky

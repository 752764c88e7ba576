// Scene 2 set-up: a loading cover under the ad panel, and the focus cover on top.
#include "scenes/loading_scene.h"

#include "ads/tarnwick_ad.h"
#include "frontend/loading_manager.h"
#include "scenes/ui_builder.h"
#include "services/game_analytics.h"

namespace sky {

using ui::Place;

// Lays out one canvas and hands the controller the pieces it works with. The cover comes first,
// then the ad panel, then the black image, so that each later one draws over those before it. The
// last two start inactive, which leaves the cover showing.
void BuildLoadingScene() {
    auto& loading = GameObject::Create("LoadingManager").AddComponent<LoadingManager>();
    // Both instances are read once, here, so they must exist before the scene is built.
    loading.tarnwickAd = TarnwickAd::Instance;
    loading.gameAnalytics = GameAnalytics::instance;
    GameObject& canvas = ui::Canvas("LoadingCanvas", 0);
    GameObject& cover = ui::Panel(canvas, "LoadingCover", Place::Fill(), {0.05f, 0.07f, 0.12f, 1});
    ui::Label(cover, "Text", Place::Centre({0, 0}, {1000, 140}), "LOADING...", 90,
              {1, 0.85f, 0.3f, 1});
    GameObject& ad = ui::Panel(canvas, "LoadingAd_Panel", Place::Fill(), {0.02f, 0.02f, 0.04f, 1});
    loading.LoadingAd_PanelText =
        ui::Label(ad, "Caption", Place::Centre({0, 0}, {900, 120}), "", 64).GetComponent<Text>();
    ad.SetActive(false);
    loading.LoadingAd_Panel = &ad;
    GameObject& black = ui::Panel(canvas, "BlackImage", Place::Fill(), {0, 0, 0, 1});
    black.SetActive(false);
    loading.blackImage = &black;
}

}  // namespace sky

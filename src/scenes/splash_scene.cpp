// Scene 0 set-up: everything that lives for the whole run, then the splash artwork.
#include "scenes/splash_scene.h"

#include "frontend/splash_screen.h"
#include "scenes/scenes.h"
#include "scenes/ui_builder.h"

namespace sky {

using ui::Place;

// Sets up scene 0 in code: run-long objects first, then a canvas with backdrop, artwork and a
// hidden black cover. The SplashScreen component on the artwork ties them together, holding the
// analytics, the load time and the cover.
void BuildSplashScene() {
    GameAnalytics& analytics = CreatePersistentObjects();
    GameObject& canvas = ui::Canvas("SplashCanvas", 0);
    ui::Panel(canvas, "Background", Place::Fill(), {0.05f, 0.07f, 0.12f, 1});
    // Both labels are children of this group, so scaling it scales them together.
    GameObject& art = ui::Group(canvas, "SplashArtwork", Place::Centre({0, 0}, {1200, 500}));
    ui::Label(art, "Title", Place::Centre({0, 60}, {1200, 200}), "SKYWAY STUNTS", 140,
              {1, 0.85f, 0.3f, 1});
    ui::Label(art, "Subtitle", Place::Centre({0, -120}, {1200, 90}), "stunt driving in the sky",
              56);
    auto& splash = art.AddComponent<SplashScreen>();
    splash.loadTime = kSplashLoadTime;
    splash.gameAnalytics = &analytics;
    GameObject& black = ui::Panel(canvas, "BlackImage", Place::Fill(), {0, 0, 0, 1});
    black.SetActive(false);
    splash.blackImage = &black;
}

}  // namespace sky

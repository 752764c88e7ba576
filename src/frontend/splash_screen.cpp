// The splash: frame pacing for the whole run, the scale-up tween, then scene 1.
#include "frontend/splash_screen.h"

#include "platform/tween/tween.h"
#include "services/game_analytics.h"

namespace sky {

// Sets the frame pacing, then grows its own transform from nothing to full size; the end of that
// tween reports the start and loads the next scene.
SplashScreen* SplashScreen::instance = nullptr;

const ClassInfo& SplashScreen::StaticInfo() {
    static const ClassInfo info = Describe<SplashScreen>("SplashScreen")
                                      .Field("blackImage", &SplashScreen::blackImage)
                                      .Field("loadTime", &SplashScreen::loadTime)
                                      .Static("instance", &SplashScreen::instance)
                                      .Field("gameAnalytics", &SplashScreen::gameAnalytics)
                                      .Op("OpenMainMenu", &SplashScreen::OpenMainMenu);
    return info;
}

void SplashScreen::Awake() {
    instance = this;
    // Both pointers are used later without a null check, so their wiring is checked up front.
    RequireWired(*this, "gameAnalytics", gameAnalytics);
    RequireWired(*this, "blackImage", blackImage);
}

void SplashScreen::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SplashScreen::Start() {
    Time::SetVSyncCount(0);
    Time::SetTargetFrameRate(30);
    Time::SetTimeScale(1);
    // Zeroed before the tween is made, so that the growth starts from nothing.
    transform().SetLocalScale({0, 0, 0});
    // The callback holds this, so the component has to be alive when the tween completes.
    TweenScale(transform(), Vec3{1, 1, 1}, loadTime).OnComplete([this] { OpenMainMenu(); });
}

void SplashScreen::OnApplicationFocus(bool focus) {
    // The cover is the inverse of focus: shown when focus goes, hidden when it returns.
    blackImage->SetActive(!focus);
}

void SplashScreen::OpenMainMenu() {
    gameAnalytics->Report("GameStartV");
    Engine::Get().LoadScene(1);
}

}  // namespace sky

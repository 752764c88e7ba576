// The loading scene: an interstitial behind its ad panel, the large banner, then scene 3.
#include "frontend/loading_manager.h"

#include "ads/tarnwick_ad.h"
#include "platform/ui/ui.h"
#include "services/game_analytics.h"

namespace sky {

// Holds the player in the loading scene for a fixed time while ads are shown, then moves on. Awake
// publishes the controller and checks its references, and Start then launches the coroutine that
// does the rest. The two Show flags decide whether an interstitial comes first and whether the
// large banner accompanies the wait. Losing focus at any point covers the screen without stopping
// the routine from here.
LoadingManager* LoadingManager::instance = nullptr;

const ClassInfo& LoadingManager::StaticInfo() {
    using L = LoadingManager;
    static const ClassInfo info =
        Describe<L>("LoadingManager")
            .Field("blackImage", &L::blackImage)
            .Field("LoadingAd", &L::LoadingAd)
            .Field("LoadingAd_Panel", &L::LoadingAd_Panel)
            .Field("LoadingAd_PanelText", &L::LoadingAd_PanelText)
            .Field("ShowLevelLoadingIntersitialAd", &L::ShowLevelLoadingIntersitialAd)
            .Field("ShowIntermediateLoadingRectAd", &L::ShowIntermediateLoadingRectAd)
            .Field("HideLargeBannerBeforeLoadingScene", &L::HideLargeBannerBeforeLoadingScene)
            .Static("instance", &L::instance)
            .Field("tarnwickAd", &L::tarnwickAd)
            .Field("gameAnalytics", &L::gameAnalytics)
            .Op("ShowLoadingAd_Admob_With_Large_Banner_Level_Loading",
                &L::ShowLoadingAd_Admob_With_Large_Banner_Level_Loading);
    return info;
}

void LoadingManager::Awake() {
    instance = this;
    // Checked up front because the later methods use these five references without testing them.
    RequireWired(*this, "tarnwickAd", tarnwickAd);
    RequireWired(*this, "gameAnalytics", gameAnalytics);
    RequireWired(*this, "blackImage", blackImage);
    RequireWired(*this, "LoadingAd_Panel", LoadingAd_Panel);
    RequireWired(*this, "LoadingAd_PanelText", LoadingAd_PanelText);
}

void LoadingManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void LoadingManager::Start() {
    LoadingAd = true;
    // The five-second waits in the routine follow game time, so a scale of 0 left by a paused
    // scene would keep it from ever reaching the load.
    Time::SetTimeScale(1);
    if (LoadingAd) {
        StartCoroutine(ShowLoadingAd_Admob_With_Large_Banner_Level_Loading());
        gameAnalytics->Report("LevelLoading_V");
        DevLog::Write(gameAnalytics->OrangeLogLine("LevelLoading_v"));
    }
}

void LoadingManager::OnApplicationFocus(bool focus) {
    blackImage->SetActive(!focus);
}

// Takes about 6.5 s with the interstitial (1 + 0.5 + 5) and 5 s without it.
Routine LoadingManager::ShowLoadingAd_Admob_With_Large_Banner_Level_Loading() {
    if (ShowLevelLoadingIntersitialAd) {
        tarnwickAd->HideLargeAdmobBanner();
        LoadingAd_PanelText->text = "Loading Ad...";
        LoadingAd_Panel->SetActive(true);  // down again once the interstitial has had its turn
        // Real-time waits pass even if the time scale is 0. This one keeps the notice readable for
        // a second before the interstitial is requested.
        co_await WaitForSecondsRealtime{1};
        tarnwickAd->ShowAdmobInterstitial();
        co_await WaitForSecondsRealtime{0.5f};
        LoadingAd_Panel->SetActive(false);
        if (ShowIntermediateLoadingRectAd) tarnwickAd->ShowLargeAdmobBanner();
        co_await WaitForSeconds{5};
    } else {
        LoadingAd_Panel->SetActive(false);
        if (ShowIntermediateLoadingRectAd) tarnwickAd->ShowLargeAdmobBanner();
        co_await WaitForSeconds{5};
        if (HideLargeBannerBeforeLoadingScene) tarnwickAd->HideLargeAdmobBanner();
    }
    Engine::Get().LoadScene(3);
}

}  // namespace sky

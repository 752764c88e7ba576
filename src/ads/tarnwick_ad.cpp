// The ad manager's requests, show and hide rules, interstitials and app-state handling.
#include "ads/tarnwick_ad.h"

#include <exception>

#include "ads/large_banner_canvas.h"
#include "ads/small_banner_canvas.h"
#include "platform/app/application.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/graphic.h"
#include "progress/keys.h"

namespace sky {

// Runs the display ads from start-up to screen. Start launches a coroutine that waits a second
// and, if online, starts the network and requests three banners and an interstitial. Shows and
// hides pass through shared checks; one that comes before start-up triggers it and does nothing
// else, so the caller has to ask again. Banner views are held here, while their backdrops belong
// to the two canvases and are switched together with them. Standard exceptions from the network
// calls are dropped, leaving the game running without that ad.
TarnwickAd* TarnwickAd::Instance = nullptr;

namespace {

// The network's errors never reach the player or the frame loop: they are dropped here.
template <class F>
void IgnoringNetworkErrors(F&& f) {
    // A throw abandons the rest of f, so the order of steps inside each callable matters. Only
    // exceptions derived from std::exception are caught.
    try {
        f();
    } catch (const std::exception&) {
    }
}

void SetBackdrop(GameObject* backdrop, bool on) {
    if (backdrop) backdrop->SetActive(on);
}

}  // namespace

// Describes the manager's fields and operations by name. The views and the interstitial are given
// as whether the object exists, which does not say that an ad has loaded.
const ClassInfo& TarnwickAd::StaticInfo() {
    static const ClassInfo info =
        Describe<TarnwickAd>("TarnwickAd")
            .Static("Instance", &TarnwickAd::Instance)
            .Field("TestMode", &TarnwickAd::TestMode)
            .Field("isDebugLog", &TarnwickAd::isDebugLog)
            .Field("OneBannerAtA_Time", &TarnwickAd::OneBannerAtA_Time)
            .Field("admob_AppID", &TarnwickAd::admob_AppID)
            .Field("admob_InterID", &TarnwickAd::admob_InterID)
            .Field("admob_BannerID", &TarnwickAd::admob_BannerID)
            .Field("admob_BannerIDLong", &TarnwickAd::admob_BannerIDLong)
            .Field("admob_LargeBannerID", &TarnwickAd::admob_LargeBannerID)
            .Field("admob_RewardedID", &TarnwickAd::admob_RewardedID)
            .Field("AltNetworkAdID", &TarnwickAd::AltNetworkAdID)
            .Field("isInternetAvailable", &TarnwickAd::isInternetAvailable)
            .Field("isAdsInitialized", &TarnwickAd::isAdsInitialized)
            .Computed("smallBannerView",
                      [](const TarnwickAd& t) { return t.smallBannerView != nullptr; })
            .Computed("smallBannerViewLong",
                      [](const TarnwickAd& t) { return t.smallBannerViewLong != nullptr; })
            .Computed("largeBannerView",
                      [](const TarnwickAd& t) { return t.largeBannerView != nullptr; })
            .Computed("interstitial", [](const TarnwickAd& t) { return t.interstitial != nullptr; })
            .Field("debugLogText", &TarnwickAd::debugLogText)
            .Field("smallBannerCanvas", &TarnwickAd::smallBannerCanvas)
            .Field("largeBannerCanvas", &TarnwickAd::largeBannerCanvas)
            .Op("InitializeAds", &TarnwickAd::InitializeAds)
            .Op("CheckInitialization", &TarnwickAd::CheckInitialization)
            .Op("IsInternetConnection", &TarnwickAd::IsInternetConnection)
            .Op("RequestingBanner", &TarnwickAd::RequestingBanner)
            .Op("RequestingMediumBanner", &TarnwickAd::RequestingMediumBanner)
            .Op("RequestBanner", &TarnwickAd::RequestBanner)
            .Op("RequestBannerLong", &TarnwickAd::RequestBannerLong)
            .Op("RequestLargeBanner", &TarnwickAd::RequestLargeBanner)
            .Op("RequestInterstitial", &TarnwickAd::RequestInterstitial)
            .Op("HandleSmallLongAdLoaded", &TarnwickAd::HandleSmallLongAdLoaded)
            .Op("HandleLargeBannerAdLoaded", &TarnwickAd::HandleLargeBannerAdLoaded)
            .Op("ShowSmallAdmobBanner", &TarnwickAd::ShowSmallAdmobBanner)
            .Op("ShowSmallAdmobBannerLong", &TarnwickAd::ShowSmallAdmobBannerLong)
            .Op("ShowLargeAdmobBanner", &TarnwickAd::ShowLargeAdmobBanner)
            .Op("HideSmallBanner", &TarnwickAd::HideSmallBanner)
            .Op("HideSmallBannerLong", &TarnwickAd::HideSmallBannerLong)
            .Op("HideLargeAdmobBanner", &TarnwickAd::HideLargeAdmobBanner)
            .Op("ChangeSmallBannerPosition", &TarnwickAd::ChangeSmallBannerPosition)
            .Op("ShowAdmobInterstitial", &TarnwickAd::ShowAdmobInterstitial)
            .Op("Admob_Interstitial", &TarnwickAd::Admob_Interstitial)
            .Op("StartGame", &TarnwickAd::StartGame);
    return info;
}

void TarnwickAd::Awake() {
    // The first manager stays. A second one is marked before it is destroyed, so that its Start,
    // focus and OnDestroy callbacks do nothing, and it returns before the wiring checks.
    if (Instance && Instance != this) {
        duplicate_ = true;
        GameObject::Destroy(&gameObject());
        return;
    }
    Instance = this;
    RequireWired(*this, "smallBannerCanvas", smallBannerCanvas);
    RequireWired(*this, "largeBannerCanvas", largeBannerCanvas);
    gameObject().DontDestroyOnLoad();
    // The IDs are replaced here, before Start leads to the first request that reads them. All
    // three banners share one test unit.
    if (TestMode) {
        admob_AppID = ads::kTestAppId;
        admob_InterID = ads::kTestInterstitialId;
        admob_BannerID = ads::kTestBannerId;
        admob_BannerIDLong = ads::kTestBannerId;
        admob_LargeBannerID = ads::kTestBannerId;
    }
}

void TarnwickAd::Start() {
    if (duplicate_) return;
    StartCoroutine(StartGame());
    IgnoringNetworkErrors([] { ads::AppOpenAdLoader::LoadAndShow(ads::Orientation::Landscape); });
    // The callback holds this, so the token is kept for OnDestroy to end the subscription before
    // the object goes.
    appStateToken_ =
        ads::AppStateNotifier::Subscribe([this](ads::AppState s) { OnAppStateChanged(s); });
}

void TarnwickAd::OnDestroy() {
    if (duplicate_) return;
    // Zero means Start has not subscribed, for instance when the object is destroyed before its
    // first Start.
    if (appStateToken_ != 0) ads::AppStateNotifier::Unsubscribe(appStateToken_);
    if (Instance == this) Instance = nullptr;
}

void TarnwickAd::OnApplicationFocus(bool hasFocus) {
    // Focus goes to the notifier, and OnAppStateChanged hears of the state through its
    // subscription.
    if (!duplicate_) ads::AppStateNotifier::FocusChanged(hasFocus);
}

Routine TarnwickAd::StartGame() {
    co_await WaitForSeconds{1};
    // If offline, the flag stays false and the first later show with a connection, or the first
    // hide, starts the network through CheckInitialization.
    if (IsInternetConnection()) {
        InitializeAds();
    } else {
        isAdsInitialized = false;
    }
}

void TarnwickAd::OnAppStateChanged(ads::AppState state) {
    DevLog::Write("App State is " + std::string(ads::AppStateName(state)));
    // An app-open ad is tried on each report of the foreground state. Other states are only
    // logged.
    if (state == ads::AppState::Foreground) {
        IgnoringNetworkErrors(
            [] { ads::AppOpenAdLoader::LoadAndShow(ads::Orientation::Landscape); });
    }
}

bool TarnwickAd::AdsSwitchedOff() {
    // A missing key reads as 0, so ads are on by default, and only the exact value 1 turns them
    // off. It is read at every call, so a change counts from the next request or show.
    return PlayerPrefs::GetInt(keys::AdsUnlock, 0) == 1;
}

void TarnwickAd::InitializeAds() {
    try {
        // The completion callback is empty: the requests below follow at once and do not wait for
        // it.
        ads::AdNetwork::Initialize([] {});
    } catch (const std::exception&) {
        // Left uninitialised: the next show or hide tries again.
        return;
    }
    RequestBanner();
    RequestBannerLong();
    RequestLargeBanner();
    RequestInterstitial();
    // Set once the network start has not thrown. The requests drop their own errors, so true does
    // not mean that any ad has loaded.
    isAdsInitialized = true;
}

bool TarnwickAd::CheckInitialization() {
    // The call that starts the network returns false even when it succeeds, since its ads have
    // only just been requested. A first ShowLargeAdmobBanner before start-up therefore shows
    // nothing, and a later call can show the banner.
    if (isAdsInitialized) return true;
    InitializeAds();
    return false;
}

bool TarnwickAd::IsInternetConnection() {
    const int reachability = Application::internetReachability();
    // Codes 1 and 2 count as connected, and any other value as offline. The field only records the
    // latest answer; each call asks again.
    isInternetAvailable = reachability == 1 || reachability == 2;
    return isInternetAvailable;
}

// Renews the small and long banners together, leaving the large one to RequestingMediumBanner.
void TarnwickAd::RequestingBanner() {
    RequestBanner();
    RequestBannerLong();
}

void TarnwickAd::RequestingMediumBanner() {
    RequestLargeBanner();
}

// A new request replaces the banner's view, the old one destroyed first.
void TarnwickAd::RequestBannerView(std::unique_ptr<ads::BannerView>& view,
                                   const std::string& unitId, ads::AdSize size,
                                   ads::AdPosition position, void (TarnwickAd::*onLoaded)()) {
    // With ads switched off, an existing view is left as it is.
    if (AdsSwitchedOff()) return;
    IgnoringNetworkErrors([&] {
        // The old view is gone before the new one is built, so if building fails the pointer stays
        // null and later shows and hides skip this banner.
        if (view) {
            view->Destroy();
            view.reset();
        }
        view = std::make_unique<ads::BannerView>(unitId, size, position);
        // Attached before Load, so that a load finishing at once still reaches the handler.
        if (onLoaded) view->OnLoaded = [this, onLoaded] { (this->*onLoaded)(); };
        view->Load(CreateAdRequest());
    });
}

void TarnwickAd::RequestBanner() {
    // No loaded handler: a loaded small banner is on screen at once.
    RequestBannerView(smallBannerView, admob_BannerID, ads::AdSize::Banner,
                      ads::AdPosition::TopRight, nullptr);
}

void TarnwickAd::RequestBannerLong() {
    // The 728 by 50 size and the top right corner match the long backdrop built with the canvas.
    RequestBannerView(smallBannerViewLong, admob_BannerIDLong, ads::AdSize{728, 50},
                      ads::AdPosition::TopRight, &TarnwickAd::HandleSmallLongAdLoaded);
}

void TarnwickAd::RequestLargeBanner() {
    RequestBannerView(largeBannerView, admob_LargeBannerID, ads::AdSize::MediumRectangle,
                      ads::AdPosition::BottomRight, &TarnwickAd::HandleLargeBannerAdLoaded);
}

// A loaded banner appears at once, so this one is hidden until it is asked for. It hides the view
// directly: HideSmallBannerLong would go through CheckInitialization, which could start the
// network a second time if the load ended before InitializeAds had set its flag.
void TarnwickAd::HandleSmallLongAdLoaded() {
    IgnoringNetworkErrors([&] {
        if (smallBannerViewLong) smallBannerViewLong->Hide();
    });
}

// Keeps the large banner off screen after loading, in the same direct way as the long one.
void TarnwickAd::HandleLargeBannerAdLoaded() {
    IgnoringNetworkErrors([&] {
        if (largeBannerView) largeBannerView->Hide();
    });
}

// Every show: nothing with ads switched off or offline, and before start-up it starts the
// network up instead.
bool TarnwickAd::ReadyToShow() {
    // The order matters: the network is not started when ads are off or the device is offline,
    // because CheckInitialization comes last.
    return !AdsSwitchedOff() && IsInternetConnection() && CheckInitialization();
}

// With one banner at a time the other two go first; the banner's canvas backdrop follows it on.
void TarnwickAd::ShowBanner(std::unique_ptr<ads::BannerView>& view, GameObject* backdrop,
                            void (TarnwickAd::*hideFirst)(), void (TarnwickAd::*hideSecond)()) {
    if (!ReadyToShow()) return;
    IgnoringNetworkErrors([&] {
        // Without this setting the other banners stay where they are. The two hides handle their
        // own errors, so a failed hide does not stop the show.
        if (OneBannerAtA_Time) {
            (this->*hideFirst)();
            (this->*hideSecond)();
        }
        if (view) {
            // The backdrop follows only after Show has returned, so a failed show, or a banner
            // without a view, does not light an empty backdrop.
            view->Show();
            SetBackdrop(backdrop, true);
        }
    });
}

// Unlike a show, a hide does not need the connection.
void TarnwickAd::HideBanner(std::unique_ptr<ads::BannerView>& view, GameObject* backdrop) {
    // A hide before start-up starts the network and hides nothing.
    if (AdsSwitchedOff() || !CheckInitialization()) return;
    IgnoringNetworkErrors([&] {
        if (view) {
            view->Hide();
            SetBackdrop(backdrop, false);
        }
    });
}

void TarnwickAd::ShowSmallAdmobBanner() {
    // The canvas pointer is followed before ShowBanner makes its checks, so it must be set even
    // when ads are off. The backdrop it yields may be null.
    ShowBanner(smallBannerView, smallBannerCanvas->AdaptiveSmallBannerBG,
               &TarnwickAd::HideLargeAdmobBanner, &TarnwickAd::HideSmallBannerLong);
}

void TarnwickAd::ShowSmallAdmobBannerLong() {
    ShowBanner(smallBannerViewLong, smallBannerCanvas->SmallBannerLongBG,
               &TarnwickAd::HideLargeAdmobBanner, &TarnwickAd::HideSmallBanner);
}

void TarnwickAd::ShowLargeAdmobBanner() {
    // The last two arguments name the other two banners; passing this banner's own hide would turn
    // it off just before showing it.
    ShowBanner(largeBannerView, largeBannerCanvas->LargeBannerBG, &TarnwickAd::HideSmallBanner,
               &TarnwickAd::HideSmallBannerLong);
}

void TarnwickAd::HideSmallBanner() {
    HideBanner(smallBannerView, smallBannerCanvas->AdaptiveSmallBannerBG);
}

void TarnwickAd::HideSmallBannerLong() {
    HideBanner(smallBannerViewLong, smallBannerCanvas->SmallBannerLongBG);
}

void TarnwickAd::HideLargeAdmobBanner() {
    HideBanner(largeBannerView, largeBannerCanvas->LargeBannerBG);
}

void TarnwickAd::ChangeSmallBannerPosition(int pos) {
    if (!smallBannerView) return;
    IgnoringNetworkErrors([&] {
        // Codes 1 to 5 pick a place. Any other code, such as 9, keeps the present place, and the
        // banner is still shown afterwards. The backdrop is not moved here.
        switch (pos) {
            case 1:
                smallBannerView->SetPosition(ads::AdPosition::TopRight);
                break;
            case 2:
                smallBannerView->SetPosition(ads::AdPosition::BottomRight);
                break;
            case 3:
                smallBannerView->SetPosition(ads::AdPosition::Top);
                break;
            case 4:
                smallBannerView->SetPosition(ads::AdPosition::Bottom);
                break;
            case 5:
                smallBannerView->SetPosition(ads::AdPosition::BottomLeft);
                break;
            default:
                break;
        }
        smallBannerView->Show();
    });
}

void TarnwickAd::RequestInterstitial() {
    if (AdsSwitchedOff()) return;
    IgnoringNetworkErrors([&] {
        // The new ad is built before the old one is released, so if building throws, the previous
        // interstitial remains.
        interstitial = std::make_unique<ads::InterstitialAd>(admob_InterID);
        interstitial->Load(CreateAdRequest());
    });
}

void TarnwickAd::ShowAdmobInterstitial() {
    if (!ReadyToShow()) return;
    bool shown = false;
    IgnoringNetworkErrors([&] {
        // This return leaves only the lambda. The shown flag tells the code below what happened,
        // and it stays false if Show throws, so the same ad is kept and no new one is requested.
        if (!interstitial || !interstitial->IsLoaded()) return;
        interstitial->Show();
        shown = true;
    });
    // The next one loads while this one is on screen.
    if (shown) RequestInterstitial();
}

void TarnwickAd::Admob_Interstitial() {
    if (!ReadyToShow()) return;
    // Starts false so that an error while asking counts as not loaded. ShowAdmobInterstitial then
    // repeats the checks itself and requests the next ad.
    bool loaded = false;
    IgnoringNetworkErrors([&] { loaded = interstitial && interstitial->IsLoaded(); });
    if (loaded) ShowAdmobInterstitial();
}

}  // namespace sky

// The ad manager: owns the three banners and the interstitial, and shows and hides them on request.
#pragma once

#include <memory>
#include <string>

#include "platform/ads/ads.h"
#include "platform/core/core.h"

namespace sky {

class LargeBannerCanvas;
class SmallBannerCanvas;
class Text;

class TarnwickAd : public Component {
    SKY_COMPONENT(TarnwickAd)
  public:
    static TarnwickAd* Instance;

    bool TestMode = false;
    bool isDebugLog = false;
    bool OneBannerAtA_Time = false;
    std::string admob_AppID;
    std::string admob_InterID;
    std::string admob_BannerID;
    std::string admob_BannerIDLong;
    std::string admob_LargeBannerID;
    std::string admob_RewardedID;
    std::string AltNetworkAdID;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    // The network's app-state notifier follows the app's focus.
    void OnApplicationFocus(bool hasFocus) override;

    void InitializeAds();
    bool CheckInitialization();
    bool IsInternetConnection();
    void RequestingBanner();
    void RequestingMediumBanner();
    void RequestBannerLong();
    void RequestInterstitial();
    void HandleSmallLongAdLoaded();
    void HandleLargeBannerAdLoaded();
    void ShowSmallAdmobBanner();
    void ShowSmallAdmobBannerLong();
    void ShowLargeAdmobBanner();
    void HideSmallBanner();
    void HideSmallBannerLong();
    void HideLargeAdmobBanner();
    void ChangeSmallBannerPosition(int pos);
    void ShowAdmobInterstitial();
    void Admob_Interstitial();

    // The on-screen debug label of the rewarded videos.
    Text* debugLogText = nullptr;
    // The run-long backdrop canvases whose backdrops follow the banners on and off.
    SmallBannerCanvas* smallBannerCanvas = nullptr;
    LargeBannerCanvas* largeBannerCanvas = nullptr;

    bool adsInitialized() const { return isAdsInitialized; }

  private:
    ads::AdRequest CreateAdRequest() const { return {}; }
    void RequestBanner();
    void RequestLargeBanner();
    void RequestBannerView(std::unique_ptr<ads::BannerView>& view, const std::string& unitId,
                           ads::AdSize size, ads::AdPosition position,
                           void (TarnwickAd::*onLoaded)());
    bool ReadyToShow();
    // The three banners show and hide alike, each with its backdrop (absent when the canvas's
    // set-up gave none).
    void ShowBanner(std::unique_ptr<ads::BannerView>& view, GameObject* backdrop,
                    void (TarnwickAd::*hideFirst)(), void (TarnwickAd::*hideSecond)());
    void HideBanner(std::unique_ptr<ads::BannerView>& view, GameObject* backdrop);
    void OnAppStateChanged(ads::AppState state);
    Routine StartGame();
    // "ADSUNLOCK" reads 1: display ads are off.
    static bool AdsSwitchedOff();

    bool isInternetAvailable = false;
    bool isAdsInitialized = false;
    std::unique_ptr<ads::BannerView> smallBannerView;
    std::unique_ptr<ads::BannerView> smallBannerViewLong;
    std::unique_ptr<ads::BannerView> largeBannerView;
    std::unique_ptr<ads::InterstitialAd> interstitial;
    int appStateToken_ = 0;
    bool duplicate_ = false;
};

}  // namespace sky

// An interstitial: a full-screen ad loaded ahead and shown once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/types.h"

namespace sky::ads {

namespace detail {
struct AdSlot;
}

class InterstitialAd {
  public:
    explicit InterstitialAd(std::string unitId);
    ~InterstitialAd();
    InterstitialAd(const InterstitialAd&) = delete;
    InterstitialAd& operator=(const InterstitialAd&) = delete;

    void LoadAd(const AdRequest& request);
    bool IsLoaded() const;
    // Shows a loaded ad; one that has not loaded raises a failed-to-show event instead.
    void Show();

    int id() const;
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnAdLoaded;
    std::function<void(const std::string& message)> OnAdFailedToLoad;
    std::function<void()> OnAdOpening;
    std::function<void(const std::string& message)> OnAdFailedToShow;
    std::function<void()> OnAdClosed;

  private:
    void Deliver(const AdEvent& event);

    std::string unitId_;
    std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace sky::ads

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

    void Load(const AdRequest& request);
    bool IsLoaded() const;
    // Shows a loaded ad; one that has not loaded raises a failed-to-show event instead.
    void Show();

    int id() const;
    const std::string& unitId() const { return unitId_; }

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnLoadFailed;
    std::function<void()> OnOpened;
    std::function<void(const std::string& message)> OnShowFailed;
    std::function<void()> OnClosed;

  private:
    void Deliver(const AdEvent& event);

    std::string unitId_;
    std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace sky::ads

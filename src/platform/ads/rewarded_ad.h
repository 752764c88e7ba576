// A rewarded video: stays on screen until the player finishes it or closes it early.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/types.h"

namespace sky::ads {

namespace detail {
struct AdSlot;
}

class RewardedAd {
  public:
    explicit RewardedAd(std::string unitId);
    ~RewardedAd();
    RewardedAd(const RewardedAd&) = delete;
    RewardedAd& operator=(const RewardedAd&) = delete;

    void Load(const AdRequest& request);
    bool IsLoaded() const;
    // Shows a loaded video; one that has not loaded raises a failed-to-show event instead.
    void Show();

    int id() const;
    const std::string& unitId() const { return unitId_; }

    // The six events, in the order a game registers them.
    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnLoadFailed;
    std::function<void()> OnOpened;
    std::function<void(const std::string& message)> OnShowFailed;
    std::function<void(const Reward& reward)> OnRewardEarned;
    std::function<void()> OnClosed;

  private:
    void Deliver(const AdEvent& event);

    std::string unitId_;
    std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace sky::ads

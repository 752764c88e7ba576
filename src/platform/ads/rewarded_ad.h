// A rewarded video: stays on screen until the player finishes it or closes it early.
#pragma once

#include <functional>
#include <string>

#include "platform/ads/full_screen_ad.h"

namespace sky::ads {

class RewardedAd final : public FullScreenAd {
  public:
    explicit RewardedAd(std::string unitId);

    // Raised when the player finishes the video, before it closes.
    std::function<void(const Reward& reward)> OnRewardEarned;

  private:
    void DeliverReward(const Reward& reward) override;
};

}  // namespace sky::ads

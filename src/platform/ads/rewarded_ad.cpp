// Rewarded videos over the simulated network.
#include "platform/ads/rewarded_ad.h"

namespace sky::ads {

RewardedAd::RewardedAd(std::string unitId)
    : FullScreenAd(
          std::move(unitId), AdKind::Rewarded,
          {NetworkCall::CreateRewarded, NetworkCall::LoadRewarded, NetworkCall::ShowRewarded}) {}

void RewardedAd::DeliverReward(const Reward& reward) {
    // A copy: the handler may destroy this video.
    if (auto handler = OnRewardEarned) handler(reward);
}

}  // namespace sky::ads

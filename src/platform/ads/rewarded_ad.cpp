// Rewarded videos over the simulated network.
#include "platform/ads/rewarded_ad.h"

#include "platform/ads/network.h"

namespace sky::ads {

RewardedAd::RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::CreateRewarded);
    slot_ = network.Register(AdKind::Rewarded, unitId_, {}, AdPosition::Center);
    slot_->deliver = [this](const AdEvent& event) { Deliver(event); };
}

RewardedAd::~RewardedAd() {
    slot_->deliver = nullptr;
    SimulatedNetwork::Get().Unregister(slot_->id);
}

void RewardedAd::Load(const AdRequest&) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::LoadRewarded);
    network.StartLoad(slot_->id);
}

bool RewardedAd::IsLoaded() const {
    return SimulatedNetwork::Get().IsLoaded(slot_->id);
}

void RewardedAd::Show() {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::ShowRewarded);
    network.ShowFullScreen(slot_->id, true);
}

int RewardedAd::id() const {
    return slot_->id;
}

void RewardedAd::Deliver(const AdEvent& event) {
    // Copies: a handler may destroy this video (the reward handler replaces it).
    switch (event.type) {
        case AdEventType::Loaded:
            if (auto handler = OnLoaded) handler();
            break;
        case AdEventType::FailedToLoad:
            if (auto handler = OnLoadFailed) handler(event.message);
            break;
        case AdEventType::Opening:
            if (auto handler = OnOpened) handler();
            break;
        case AdEventType::FailedToShow:
            if (auto handler = OnShowFailed) handler(event.message);
            break;
        case AdEventType::EarnedReward:
            if (auto handler = OnRewardEarned) handler(event.reward);
            break;
        case AdEventType::Closed:
            if (auto handler = OnClosed) handler();
            break;
    }
}

}  // namespace sky::ads

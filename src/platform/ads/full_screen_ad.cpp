// Full-screen ads over the simulated network.
#include "platform/ads/full_screen_ad.h"

#include "platform/ads/network.h"

namespace sky::ads {

// Registers a slot and routes its events to Deliver. The subclass supplies the three call names,
// so one body serves each kind while failures can still be set per kind. The slot is held from
// here until the destructor, which is why the other methods use it without a check.
FullScreenAd::FullScreenAd(std::string unitId, AdKind kind, Calls calls)
    : unitId_(std::move(unitId)), kind_(kind), calls_(calls) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(calls_.create);
    slot_ = network.Register(kind_, unitId_, {}, AdPosition::Center);
    slot_->deliver = [this](const AdEvent& event) { Deliver(event); };
}

FullScreenAd::~FullScreenAd() {
    // Cleared first, because the callback points at this object and other holders may share the
    // slot.
    slot_->deliver = nullptr;
    SimulatedNetwork::Get().Unregister(slot_->id);
}

void FullScreenAd::Load(const AdRequest&) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(calls_.load);
    network.StartLoad(slot_->id);
}

bool FullScreenAd::IsLoaded() const {
    return SimulatedNetwork::Get().IsLoaded(slot_->id);
}

void FullScreenAd::Show() {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(calls_.show);
    // The flag picks which counter and which on-screen id the network updates. Showing uses up the
    // load, so a second Show without a new Load ends in OnShowFailed.
    network.ShowFullScreen(slot_->id, kind_ == AdKind::Rewarded);
}

int FullScreenAd::id() const {
    return slot_->id;
}

void FullScreenAd::Deliver(const AdEvent& event) {
    // Copies: a handler may destroy this ad (a reward handler replaces its video).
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
            // The virtual call leaves the reward to the subclass. The network raises Closed as a
            // separate event after this one.
            DeliverReward(event.reward);
            break;
        case AdEventType::Closed:
            if (auto handler = OnClosed) handler();
            break;
    }
}

}  // namespace sky::ads

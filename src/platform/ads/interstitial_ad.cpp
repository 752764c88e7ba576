// Interstitials over the simulated network.
#include "platform/ads/interstitial_ad.h"

#include "platform/ads/network.h"

namespace sky::ads {

InterstitialAd::InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::CreateInterstitial);
    slot_ = network.Register(AdKind::Interstitial, unitId_, {}, AdPosition::Center);
    slot_->deliver = [this](const AdEvent& event) { Deliver(event); };
}

InterstitialAd::~InterstitialAd() {
    slot_->deliver = nullptr;
    SimulatedNetwork::Get().Unregister(slot_->id);
}

void InterstitialAd::Load(const AdRequest&) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::LoadInterstitial);
    network.StartLoad(slot_->id);
}

bool InterstitialAd::IsLoaded() const {
    return SimulatedNetwork::Get().IsLoaded(slot_->id);
}

void InterstitialAd::Show() {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::ShowInterstitial);
    network.ShowFullScreen(slot_->id, false);
}

int InterstitialAd::id() const {
    return slot_->id;
}

void InterstitialAd::Deliver(const AdEvent& event) {
    // Copies: a handler may destroy this ad.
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
        case AdEventType::Closed:
            if (auto handler = OnClosed) handler();
            break;
        case AdEventType::EarnedReward:
            break;
    }
}

}  // namespace sky::ads

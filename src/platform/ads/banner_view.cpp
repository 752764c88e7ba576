// Banner views over the simulated network.
#include "platform/ads/banner_view.h"

#include "platform/ads/network.h"

namespace sky::ads {

// Registers a slot with the shared network and points its callback at this view, so load results
// come back through Deliver to OnLoaded or OnLoadFailed; the other methods reach the slot by its
// id. A creation failure set on the network throws before registration, so no slot is left behind.
BannerView::BannerView(std::string unitId, AdSize size, AdPosition position)
    : unitId_(std::move(unitId)), size_(size) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::CreateBanner);
    slot_ = network.Register(BannerKindOf(size), unitId_, size, position);
    slot_->deliver = [this](const AdEvent& event) { Deliver(event); };
}

BannerView::~BannerView() {
    if (!slot_) return;
    // The callback holds a bare pointer to this view, so it is cleared before the view goes away.
    slot_->deliver = nullptr;
    SimulatedNetwork::Get().Unregister(slot_->id);
}

// After Destroy this does nothing, except that a failure set for the call is still thrown.
void BannerView::Load(const AdRequest&) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::LoadBanner);
    if (slot_) network.StartLoad(slot_->id);
}

void BannerView::Show() {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::ShowBanner);
    if (slot_) network.SetVisible(slot_->id, true);
}

void BannerView::Hide() {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::HideBanner);
    if (slot_) network.SetVisible(slot_->id, false);
}

void BannerView::SetPosition(AdPosition position) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::MoveBanner);
    if (slot_) network.SetPosition(slot_->id, position);
}

void BannerView::Destroy() {
    SimulatedNetwork::Get().ThrowIfSet(NetworkCall::DestroyBanner);
    if (!slot_) return;
    slot_->deliver = nullptr;
    SimulatedNetwork::Get().Unregister(slot_->id);
    // The empty slot marks the view as destroyed: the destructor and a second Destroy return
    // early, and id() gives 0.
    slot_.reset();
}

int BannerView::id() const {
    return slot_ ? slot_->id : 0;
}

void BannerView::Deliver(const AdEvent& event) {
    // Copies: a handler may destroy this view.
    if (event.type == AdEventType::Loaded) {
        if (auto handler = OnLoaded) handler();
    } else if (event.type == AdEventType::FailedToLoad) {
        if (auto handler = OnLoadFailed) handler(event.message);
    }
}

}  // namespace sky::ads

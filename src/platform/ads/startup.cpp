// Network start-up, app-state notifications and app-open ads over the simulated network.
#include "platform/ads/startup.h"

#include "platform/ads/network.h"

namespace sky::ads {

// Passes start-up, app-state and app-open calls on to the one SimulatedNetwork. Where a call can
// be told to fail, ThrowIfSet runs first, so a throw leaves nothing marked or loading. Initialize
// marks the network at once, then sends the completion through the network thread and on to the
// main thread; an empty onComplete is skipped there.
void AdNetwork::Initialize(std::function<void()> onComplete) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::Initialize);
    network.MarkInitialized();
    network.RunOnNetworkThread([&network, onComplete = std::move(onComplete)] {
        network.PostToMain([onComplete] {
            if (onComplete) onComplete();
        });
    });
}

int AppStateNotifier::Subscribe(std::function<void(AppState)> handler) {
    return SimulatedNetwork::Get().Subscribe(std::move(handler));
}

void AppStateNotifier::Unsubscribe(int token) {
    SimulatedNetwork::Get().Unsubscribe(token);
}

void AppStateNotifier::FocusChanged(bool hasFocus) {
    SimulatedNetwork::Get().NotifyAppState(hasFocus ? AppState::Foreground : AppState::Background);
}

void AppOpenAdLoader::LoadAndShow(Orientation) {
    auto& network = SimulatedNetwork::Get();
    network.ThrowIfSet(NetworkCall::LoadAppOpen);
    network.LoadAppOpen();
}

}  // namespace sky::ads

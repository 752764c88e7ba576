// Network start-up, the app foreground/background notifier and the app-open ad loader.
#pragma once

#include <functional>

#include "platform/ads/types.h"

namespace sky::ads {

class AdNetwork {
  public:
    // Starts the network; the completion arrives later, on the main thread.
    static void Initialize(std::function<void()> onComplete);
};

// Tells subscribers when the app moves between background and foreground.
class AppStateNotifier {
  public:
    // Returns a token for Unsubscribe.
    static int Subscribe(std::function<void(AppState)> handler);
    static void Unsubscribe(int token);
    // The app's focus drives the notifier: gaining focus is the foreground.
    static void FocusChanged(bool hasFocus);
};

// Loads an app-open ad and shows it as soon as it has loaded; a failed load is dropped.
class AppOpenAdLoader {
  public:
    static void LoadAndShow(Orientation orientation);
};

}  // namespace sky::ads

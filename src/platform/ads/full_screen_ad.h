// A full-screen ad: the network slot, loading and showing that interstitials and rewarded videos
// share.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/types.h"

namespace sky::ads {

namespace detail {
struct AdSlot;
}

class FullScreenAd {
  public:
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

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

  protected:
    // The network calls a kind answers to, each of which the tests can make fail.
    struct Calls {
        NetworkCall create;
        NetworkCall load;
        NetworkCall show;
    };
    FullScreenAd(std::string unitId, AdKind kind, Calls calls);
    ~FullScreenAd();

    // Only a rewarded video pays; other kinds drop the event.
    virtual void DeliverReward(const Reward&) {}

  private:
    void Deliver(const AdEvent& event);

    std::string unitId_;
    AdKind kind_;
    Calls calls_;
    std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace sky::ads

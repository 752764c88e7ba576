// A banner view: a native strip drawn over the game at a screen position.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ads/types.h"

namespace sky::ads {

namespace detail {
struct AdSlot;
}

class BannerView {
  public:
    // Visible from creation: a banner shows itself as soon as it has loaded.
    BannerView(std::string unitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void Load(const AdRequest& request);
    void Show();
    void Hide();
    void SetPosition(AdPosition position);
    // Takes the view off the screen for good; later calls do nothing.
    void Destroy();

    int id() const;
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }

    std::function<void()> OnLoaded;
    std::function<void(const std::string& message)> OnLoadFailed;

  private:
    void Deliver(const AdEvent& event);

    std::string unitId_;
    AdSize size_;
    std::shared_ptr<detail::AdSlot> slot_;
};

}  // namespace sky::ads

// The simulated ads on screen: banner strips where they stand, full-screen ads that take taps.
#pragma once

#include <vector>

#include "platform/ads/ads.h"
#include "platform/sdl/flat_batch.h"
#include "platform/sdl/ui_renderer.h"

namespace sky::gl {

class AdOverlay {
  public:
    static constexpr double kCloseDelay = 2;     // seconds before a full-screen ad can be closed
    static constexpr double kRewardSeconds = 5;  // a rewarded video's length

    // Follows the network's state; pays a rewarded video that has run its length.
    void Update(double now, int width, int height, float dpi);
    void Render(FlatBatch& flat, UiRenderer& ui, int width, int height);

    // A pointer event in screen pixels (origin bottom left); true when an ad took it, so the
    // game must not see it. A press an ad took keeps its moves and release.
    bool PointerDown(Vec2 p);
    bool PointerMove(Vec2 p);
    bool PointerUp(Vec2 p);

    // A full-screen ad is up: it covers the whole screen with opaque colour.
    bool fullScreenShown() const { return full_ != Full::None; }

  private:
    enum class Full { None, Interstitial, Rewarded, AppOpen };
    struct Strip {
        ScreenRect rect;
        ads::AdKind kind;
        ads::AdSize size;
    };
    ScreenRect CloseButton() const;
    bool CloseAvailable() const;

    std::vector<Strip> banners_;
    Full full_ = Full::None;
    double shownAt_ = 0;
    double now_ = 0;
    int appOpenSeen_ = 0;
    int width_ = 0, height_ = 0;
    bool captured_ = false;
};

}  // namespace sky::gl

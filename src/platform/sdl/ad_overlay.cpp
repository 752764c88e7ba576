// Ad strips and full-screen ads drawn from the simulated network's public state.
#include "platform/sdl/ad_overlay.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace sky::gl {
namespace {

// Mirrors the simulated ad network on screen and takes the pointer input that lands on its ads.
// Update must run first: it rebuilds the banner strips, chooses at most one full-screen ad and
// stores the time and window size. The pointer methods and Render then work from that stored
// state. A press on an ad sets a capture that also claims its moves and release, and a finished or
// closed ad reports back to the network, except an app-open one.
ScreenRect Place(ads::AdPosition pos, float w, float h, int width, int height) {
    const float W = static_cast<float>(width), H = static_cast<float>(height);
    switch (pos) {
        case ads::AdPosition::Top:
            return {(W - w) * 0.5f, H - h, w, h};
        case ads::AdPosition::Bottom:
            return {(W - w) * 0.5f, 0, w, h};
        case ads::AdPosition::TopLeft:
            return {0, H - h, w, h};
        case ads::AdPosition::TopRight:
            return {W - w, H - h, w, h};
        case ads::AdPosition::BottomLeft:
            return {0, 0, w, h};
        case ads::AdPosition::BottomRight:
            return {W - w, 0, w, h};
        case ads::AdPosition::Center:
            break;
    }
    // Center leaves the switch and lands here, as would a value outside the enum.
    return {(W - w) * 0.5f, (H - h) * 0.5f, w, h};
}

}  // namespace

void AdOverlay::Update(double now, int width, int height, float dpi) {
    now_ = now;
    width_ = width;
    height_ = height;
    auto& net = ads::SimulatedNetwork::Get();
    banners_.clear();
    // Banner sizes are scaled from a 160 dpi base: at 320 dpi px is 2, so a 320x50 banner covers
    // 640x100 pixels.
    const float px = dpi / 160.0f;
    for (const ads::BannerState& b : net.Banners()) {
        if (!b.shown()) continue;
        const float w = static_cast<float>(b.size.width) * px,
                    h = static_cast<float>(b.size.height) * px;
        banners_.push_back({Place(b.position, w, h, width, height), b.kind, b.size});
    }

    Full shown = Full::None;
    // When the network reports both, the rewarded ad wins and the interstitial waits.
    if (net.RewardedOnScreen())
        shown = Full::Rewarded;
    else if (net.InterstitialOnScreen())
        shown = Full::Interstitial;
    // This is a running count, so a new app-open ad shows as a count above appOpenSeen_. While
    // another full-screen ad is up the count is left unconsumed, and the app-open ad follows once
    // that one is gone.
    const int appOpen = net.AppOpenShown();
    // The network counts an app-open ad as shown at once; the window keeps it up until closed.
    if (appOpen > appOpenSeen_ && shown == Full::None) shown = Full::AppOpen;
    if (shown == Full::None && full_ == Full::AppOpen) shown = Full::AppOpen;
    // The clock restarts only when the kind changes; resetting it on each Update would keep the
    // close delay and the reward from ever running out.
    if (shown != full_) {
        full_ = shown;
        shownAt_ = now;
        if (shown == Full::AppOpen) appOpenSeen_ = appOpen;
    }
    if (full_ == Full::Rewarded && now - shownAt_ >= kRewardSeconds) {
        net.Reward(1);
        full_ = Full::None;
    }
}

ScreenRect AdOverlay::CloseButton() const {
    // The side is 8% of the shorter window side, at least 48 pixels: a 1080x1920 window gives
    // 86.4. The factor 1.3 leaves a gap of 0.3 sides to the top and right edges.
    const float s = std::max(48.0f, static_cast<float>(std::min(width_, height_)) * 0.08f);
    return {static_cast<float>(width_) - s * 1.3f, static_cast<float>(height_) - s * 1.3f, s, s};
}

bool AdOverlay::CloseAvailable() const {
    // A rewarded video may be closed at any time, for nothing; the others after a moment.
    return full_ == Full::Rewarded || now_ - shownAt_ >= kCloseDelay;
}

bool AdOverlay::PointerDown(Vec2 p) {
    captured_ = false;
    if (full_ != Full::None) {
        // A full-screen ad takes every press, on the button or not. The capture stays set even
        // when this press closes the ad, so its release does not reach the game.
        captured_ = true;
        if (CloseAvailable() && CloseButton().Contains(p)) {
            // An app-open ad is kept up by this class alone, so clearing full_ is enough to end
            // it.
            if (full_ != Full::AppOpen) ads::SimulatedNetwork::Get().Close();
            full_ = Full::None;
        }
        return true;
    }
    for (const Strip& s : banners_)
        if (s.rect.Contains(p)) captured_ = true;
    return captured_;
}

bool AdOverlay::PointerMove(Vec2) {
    return captured_;
}

bool AdOverlay::PointerUp(Vec2) {
    const bool was = captured_;
    // The old value is returned after the reset, so this release still belongs to the ad and the
    // next gesture starts free.
    captured_ = false;
    return was;
}

void AdOverlay::Render(FlatBatch& flat, UiRenderer& ui, int width, int height) {
    // With nothing to draw, the GL state is left untouched. Otherwise depth testing stays off on
    // return, so later code that needs it must enable it.
    if (banners_.empty() && full_ == Full::None) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    const Mat4 ortho = Ortho(0, static_cast<float>(width), 0, static_cast<float>(height), -1, 1);
    for (const Strip& s : banners_) {
        flat.Begin(ortho, FlatBatch::Mode::Color);
        const ScreenRect& r = s.rect;
        flat.Rect(r.x, r.y, r.width, r.height, {0.12f, 0.12f, 0.16f, 1});
        flat.Rect(r.x + 2, r.y + 2, r.width - 4, r.height - 4, {0.98f, 0.86f, 0.25f, 1});
        const std::string label = "Test ad: " + std::string(ads::KindName(s.kind)) + " banner " +
                                  std::to_string(s.size.width) + "x" +
                                  std::to_string(s.size.height);
        // A strip 50 pixels high gets size 16; one 100 high would get 32 and is held at 28.
        const int size = std::clamp(static_cast<int>(r.height * 0.32f), 10, 28);
        ui.DrawLabel(flat, ortho, r, label, size, {0.1f, 0.1f, 0.1f, 1});
    }
    if (full_ != Full::None) {
        const float W = static_cast<float>(width), H = static_cast<float>(height);
        flat.Begin(ortho, FlatBatch::Mode::Color);
        // Opaque: the window draws nothing under a full-screen ad.
        flat.Rect(0, 0, W, H, {0.05f, 0.06f, 0.1f, 1});
        const ScreenRect card{W * 0.15f, H * 0.2f, W * 0.7f, H * 0.6f};
        flat.Rect(
            card.x, card.y, card.width, card.height,
            full_ == Full::Rewarded ? Color{0.2f, 0.5f, 0.3f, 1} : Color{0.25f, 0.3f, 0.6f, 1});
        const double elapsed = now_ - shownAt_;
        std::string title = full_ == Full::Rewarded       ? "Test ad: rewarded video"
                            : full_ == Full::Interstitial ? "Test ad: interstitial"
                                                          : "Test ad: app open";
        std::string line;
        if (full_ == Full::Rewarded) {
            // Rounding up keeps the countdown from reaching 0 early: after 3.2 seconds, 1.8 remain
            // and 2 is shown.
            const int left = std::max(0, static_cast<int>(std::ceil(kRewardSeconds - elapsed)));
            line = "Reward in " + std::to_string(left) + " s\nClosing now gives nothing";
            // The bar grows from the card's left edge: 2.5 of 5 seconds fills half the width.
            const float f = static_cast<float>(std::clamp(elapsed / kRewardSeconds, 0.0, 1.0));
            flat.Begin(ortho, FlatBatch::Mode::Color);
            flat.Rect(card.x, card.y, card.width * f, card.height * 0.04f, {1, 0.85f, 0.2f, 1});
        } else {
            line = CloseAvailable() ? "Tap X to close" : "Please wait";
        }
        // A height of 1080 gives 64 for the title and, in whole numbers, 42 for the line below.
        const int big = std::max(14, static_cast<int>(H * 0.06f));
        ui.DrawLabel(flat, ortho,
                     {card.x, card.y + card.height * 0.5f, card.width, card.height * 0.4f}, title,
                     big, {1, 1, 1, 1});
        ui.DrawLabel(flat, ortho,
                     {card.x, card.y + card.height * 0.1f, card.width, card.height * 0.4f}, line,
                     big * 2 / 3, {0.9f, 0.95f, 1, 1});
        if (CloseAvailable()) {
            const ScreenRect x = CloseButton();
            flat.Begin(ortho, FlatBatch::Mode::Color);
            flat.Rect(x.x, x.y, x.width, x.height, {0.9f, 0.9f, 0.9f, 1});
            ui.DrawLabel(flat, ortho, x, "X", static_cast<int>(x.height * 0.6f),
                         {0.1f, 0.1f, 0.1f, 1});
        }
    }
    // Flushed before blending goes off, so that what is still in the batch is drawn with it.
    flat.Flush();
    glDisable(GL_BLEND);
}

}  // namespace sky::gl

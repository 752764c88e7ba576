#include "platform/render/frame_rate_scale.h"

#include <algorithm>
#include <iterator>

namespace sky {
namespace {

constexpr int kStepCount = static_cast<int>(std::size(FrameRateScale::kSteps));
// Sharper again only where the frame rate would stay above the wanted one at the next step up
// (about a quarter more pixels) with room to spare.
constexpr double kRaiseFactor = 1.5;
constexpr double kStallSeconds = 0.25;

}  // namespace

FrameRateScale::FrameRateScale(double top) {
    while (top_ + 1 < kStepCount && kSteps[top_] > top + 1e-9) ++top_;
    step_ = top_;
}

double FrameRateScale::scale() const {
    return kSteps[step_];
}

std::optional<double> FrameRateScale::Frame(double seconds, int target) {
    seconds_ += seconds;
    ++frames_;
    if (seconds > kStallSeconds) stalled_ = true;
    // Within a nanosecond: a window of frames that add up to it ends with its last frame.
    if (seconds_ < kWindowSeconds - 1e-9) return std::nullopt;
    const double rate = frames_ / seconds_;
    const bool counts = !skipNext_ && !stalled_;
    seconds_ = 0;
    frames_ = 0;
    skipNext_ = false;
    stalled_ = false;
    if (!counts || target <= 0) return std::nullopt;
    // A game that asks for less than the wanted rate is held at what it asks for, less the
    // browser's frame-to-frame jitter.
    const double wanted = std::min(kWantedRate, target * 0.9);
    int next = step_;
    if (rate < wanted)
        next = std::min(step_ + 1, kStepCount - 1);
    else if (rate > wanted * kRaiseFactor)
        next = std::max(step_ - 1, top_);
    if (next == step_) return std::nullopt;
    step_ = next;
    skipNext_ = true;
    return kSteps[step_];
}

}  // namespace sky

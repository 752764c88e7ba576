// Progress along a polyline by its nearest point, searched near the last one first.
#include "level/route_progress.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sky {
namespace {

// Segments searched behind and ahead of the last one, and how much nearer (metres) another part
// of the line must be to take the car there instead (it went far in one step, or was put back).
constexpr std::size_t kBehind = 4, kAhead = 12;
constexpr float kSwitch = 3;

}  // namespace

RouteProgress::RouteProgress(std::vector<Vec3> points) : points_(std::move(points)) {
    length_.reserve(points_.size());
    float total = 0;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) {
            total += (points_[i] - points_[i - 1]).Length();
        }
        length_.push_back(total);
    }
}

RouteProgress::Nearest RouteProgress::NearestIn(Vec3 position, std::size_t first,
                                                std::size_t last) const {
    Nearest best;
    best.distanceSq = -1;
    for (std::size_t i = first; i < last; ++i) {
        const Vec3 a = points_[i], ab = points_[i + 1] - a;
        const float lengthSq = Dot(ab, ab);
        const float t =
            lengthSq > 0 ? std::clamp(Dot(position - a, ab) / lengthSq, 0.0f, 1.0f) : 0.0f;
        const Vec3 off = position - (a + ab * t);
        const float d = Dot(off, off);
        if (best.distanceSq < 0 || d < best.distanceSq)
            best = {i, length_[i] + (length_[i + 1] - length_[i]) * t, d};
    }
    return best;
}

float RouteProgress::Share(Vec3 position) {
    if (empty()) return 0;
    const std::size_t segments = points_.size() - 1;
    const std::size_t first = segment_ > kBehind ? segment_ - kBehind : 0;
    Nearest near = NearestIn(position, first, std::min(segments, segment_ + kAhead + 1));
    const Nearest anywhere = NearestIn(position, 0, segments);
    if (std::sqrt(anywhere.distanceSq) + kSwitch < std::sqrt(near.distanceSq)) near = anywhere;
    segment_ = near.segment;
    return std::clamp(near.along / length_.back(), 0.0f, 1.0f);
}

}  // namespace sky

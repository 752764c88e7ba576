// How far along a track's centre line a point lies, as a share of the whole line: the HUD's
// progress bar moves evenly however the track winds, turns back or loops.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/core/core.h"

namespace sky {

class RouteProgress {
  public:
    RouteProgress() = default;
    explicit RouteProgress(std::vector<Vec3> points);

    bool empty() const { return length_.size() < 2 || length_.back() <= 0; }
    // 0 at the first point, 1 at the last: the nearest point of the line near where the last
    // call found the car (so that parts of the track that cross or lie above one another are
    // not mixed up), unless another part is clearly nearer (after a long jump or a respawn).
    float Share(Vec3 position);

  private:
    struct Nearest {
        std::size_t segment = 0;
        float along = 0;  // distance from the line's start
        float distanceSq = 0;
    };
    Nearest NearestIn(Vec3 position, std::size_t first, std::size_t last) const;

    std::vector<Vec3> points_;
    std::vector<float> length_;  // distance along the line to each point
    std::size_t segment_ = 0;
};

}  // namespace sky

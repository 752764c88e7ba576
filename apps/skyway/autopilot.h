// The launcher's autopilot: hands the gameplay scene's active car to the reference driver once
// the player could drive, on whatever track the level shows.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/vehicle/reference_driver.h"

namespace sky {

class Autopilot : public EngineSystem {
  public:
    void BeginFrame() override;

    // How many cars it has handed to the driver so far (a restart or a new level is another).
    int attached() const { return attached_; }

  private:
    const std::vector<PathPoint>* PathFor(int level);

    int pathLevel_ = 0;
    std::vector<PathPoint> path_;
    int attached_ = 0;
};

}  // namespace sky

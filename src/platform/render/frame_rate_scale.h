// The drawing resolution that holds the frame rate: where frames come too slowly, the picture is
// drawn at fewer pixels (a step at a time), and sharper again once they come with room to spare.
// It reads whole windows of frames, so that one slow frame (a scene loading) changes nothing.
#pragma once

#include <optional>

namespace sky {

class FrameRateScale {
  public:
    // The steps of the scale (a factor of the picture's width and height) from full size down.
    static constexpr double kSteps[] = {1.0, 0.9, 0.8, 0.7, 0.6};
    // The frame rate the scale holds where the game asks for more: 30 with a margin.
    static constexpr double kWantedRate = 36;
    static constexpr double kWindowSeconds = 1;

    // TOP: the largest scale allowed (below 1 where the screen has more pixels than a budget).
    explicit FrameRateScale(double top = 1.0);

    // One frame of SECONDS (from the last frame's start to this one's) while the game asks for
    // TARGET frames a second; the new scale when this frame ends a window that changes it.
    std::optional<double> Frame(double seconds, int target);
    double scale() const;

  private:
    int top_ = 0;   // the first step allowed
    int step_ = 0;  // the step drawn now
    double seconds_ = 0;
    int frames_ = 0;
    bool skipNext_ = true;  // the window after a change holds the resize itself
    bool stalled_ = false;  // a frame in this window took far longer than any frame of play
};

}  // namespace sky

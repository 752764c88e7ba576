// Wall-clock time per drawing pass. Off, it costs nothing; on (a diagnostic mode), every mark
// waits for the GL to finish, so that a software rasteriser's work lands in the pass that
// asked for it rather than in the buffer swap.
#pragma once

#include <array>
#include <chrono>
#include <string>

namespace sky::gl {

enum class FramePass { Logic, Shadow, Opaque, Sky, Translucent, Particles, Interface, Swap, Count };

class PassTimer {
  public:
    static constexpr int kCount = static_cast<int>(FramePass::Count);

    void SetEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    // Starts timing at this moment (the frame's start); what follows is charged to the next mark.
    void Start();
    // Charges the time since the last mark (or Start) to this pass, after a glFinish.
    void Mark(FramePass pass);
    // One line: milliseconds a frame per pass, averaged over the frames since the first Start.
    std::string Report() const;
    static const char* Name(FramePass pass);

  private:
    using Clock = std::chrono::steady_clock;
    bool enabled_ = false;
    Clock::time_point last_{};
    std::array<double, kCount> seconds_{};
    long frames_ = 0;
};

}  // namespace sky::gl

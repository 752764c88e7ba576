// Pass timing with GL fences.
#include "platform/sdl/pass_timer.h"

#include "platform/sdl/gl.h"

#include <cstdint>
#include <cstdio>

namespace sky::gl {

// The names follow the order of FramePass, which indexes them; Count itself has no name.
const char* PassTimer::Name(FramePass pass) {
    static constexpr const char* kNames[kCount] = {"logic",       "shadow",    "opaque",    "sky",
                                                   "translucent", "particles", "interface", "swap"};
    return kNames[static_cast<int>(pass)];
}

namespace {

void WaitForGl() {
#if defined(__EMSCRIPTEN__)
    // A browser's glFinish returns before the drawing is done; reading a pixel back waits for it.
    std::uint8_t pixel[4];
    glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
#else
    glFinish();
#endif
}

}  // namespace

// Moving last_ here keeps the time between the previous frame's last mark and this start out of
// every pass.
void PassTimer::Start() {
    if (!enabled_) return;
    last_ = Clock::now();
    ++frames_;
}

void PassTimer::Mark(FramePass pass) {
    // Until the first Start, last_ holds no real moment to measure from.
    if (!enabled_ || frames_ == 0) return;
    // Logic is charged without waiting, so GL work still pending then counts towards the next
    // mark.
    if (pass != FramePass::Logic) WaitForGl();
    const auto now = Clock::now();
    // Times add up, so a pass marked several times in a frame, as with several cameras, gets their
    // sum.
    seconds_[static_cast<int>(pass)] += std::chrono::duration<double>(now - last_).count();
    last_ = now;
}

std::string PassTimer::Report() const {
    if (frames_ == 0) return "passes: not measured";
    std::string out = "passes (ms a frame, GL finished after each):";
    double total = 0;
    for (int i = 0; i < kCount; ++i) {
        // Seconds summed over all frames become a mean: 0.5 s over 100 frames gives 5.00 ms.
        const double ms = seconds_[i] * 1000 / static_cast<double>(frames_);
        total += ms;
        char part[48];
        std::snprintf(part, sizeof part, " %s %.2f", Name(static_cast<FramePass>(i)), ms);
        out += part;
    }
    char end[48];
    std::snprintf(end, sizeof end, ", total %.2f over %ld frames", total, frames_);
    return out + end;
}

}  // namespace sky::gl

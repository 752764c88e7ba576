// The screen size in one place.
#include "platform/core/screen.h"

namespace sky {
namespace {

struct ScreenState {
    int width = 1920;
    int height = 1080;
    float dpi = 160;
};

// Built on the first call, so reads before Set see 1920 by 1080 at 160 dpi.
ScreenState& State() {
    static ScreenState s;
    return s;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}
float Screen::dpi() {
    return State().dpi;
}
void Screen::Set(int width, int height, float dpi) {
    // Replaces all three values together.
    State() = {width, height, dpi};
}

}  // namespace sky

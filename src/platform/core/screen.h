// The screen the game draws to: pixel size and density, set by the backend.
#pragma once

namespace sky {

class Screen {
  public:
    static int width();
    static int height();
    static float dpi();
    static void Set(int width, int height, float dpi);
};

}  // namespace sky

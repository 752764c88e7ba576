// The high quality's anti-aliasing: the 3D view drawn into an offscreen picture, then copied to
// the window by one full-screen pass that blends across the edges it finds by brightness.
#pragma once

#include <string>

#include "platform/sdl/gl.h"
#include "platform/sdl/gl_program.h"

namespace sky::gl {

class EdgeSmoothing {
  public:
    ~EdgeSmoothing();
    bool Init(std::string& error);
    // The framebuffer to draw the view into, sized to the window (0 when it cannot be made).
    GLuint Begin(int width, int height);
    // Draws the smoothed picture into the window's framebuffer.
    void Finish();

  private:
    void Release();

    Program program_;
    GLuint fbo_ = 0, color_ = 0, depth_ = 0, vao_ = 0;
    int width_ = 0, height_ = 0;
};

}  // namespace sky::gl

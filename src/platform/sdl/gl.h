// The OpenGL API: desktop GL through libepoxy, or OpenGL ES 3.0 (WebGL 2) in the browser build.
#pragma once

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

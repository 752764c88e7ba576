// The sky's mesh: unit directions all round the eye, dense near the horizon where its colours
// change fastest.
#pragma once

#include "platform/sdl/gl_mesh.h"

namespace sky::gl {

CpuMesh MakeSkyDome();

}  // namespace sky::gl

// A code-made car model baked into vertex colours, one mesh per way it is drawn.
#pragma once

#include <array>
#include <optional>

#include "platform/render/car_model.h"
#include "platform/sdl/gl_mesh.h"

namespace sky::gl {

// A colour for each material slot; slots without one are left out of the mesh.
using PartColors = std::array<std::optional<Color>, kCarPartCount>;

// The mesh's triangles of the coloured slots, each corner carrying its slot's colour.
CpuMesh BakeModel(const ModelMesh& mesh, const PartColors& colors);

// The slots of the lit body: paint times the car's paint, the rest in their own colours; the
// brake lights are left for their own, unlit draw.
PartColors BodyColors(Color paint);
// Only the brake lights, white: the draw's tint says whether they glow.
PartColors BrakeLightColors();
// Tyre and rim.
PartColors WheelColors();

}  // namespace sky::gl

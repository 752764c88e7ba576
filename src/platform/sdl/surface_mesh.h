// Texture coordinates of shapes that carry a surface material: tops by the material's mapping,
// sides and undersides in panel plates tinted by the shape's colour.
#pragma once

#include "platform/render/mesh_shape.h"
#include "platform/sdl/gl_mesh.h"

namespace sky::gl {

// The texture layer of a material; layer 0 is plain white, for surfaces without one.
int SurfaceLayer(SurfaceMaterial material);

// Fills the surface of a face's three corners: corners are indices into shape.vertices.
void MapTriangle(const MeshShape& shape, const int corners[3], Vec3 normal, Vertex* out);

// A box of the shape's size centred on the origin, each face mapped.
void BuildSurfaceBox(const MeshShape& shape, CpuMesh& out);

}  // namespace sky::gl

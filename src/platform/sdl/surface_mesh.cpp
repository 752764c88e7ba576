// Mapping surface materials onto faces in the shape's own frame, so moving pieces carry theirs.
#include "platform/sdl/surface_mesh.h"

#include <cmath>

namespace sky::gl {
namespace {

// Upward faces are tops; the rest are the slab's sides and underside.
constexpr float kTopNormalY = 0.5f;

void SetSurface(Vertex& v, Vec2 uv, SurfaceMaterial material) {
    v.surface[0] = uv.x;
    v.surface[1] = uv.y;
    v.surface[2] = static_cast<float>(SurfaceLayer(material));
    v.surface[3] = InfoOf(material).tinted ? 1.0f : 0.0f;
}

// Planar along the face's main axis, in repeats of the material's tile.
Vec2 Planar(Vec3 p, Vec3 n, float tile) {
    const float ax = std::abs(n.x), ay = std::abs(n.y), az = std::abs(n.z);
    if (ay >= ax && ay >= az) return {p.x / tile, p.z / tile};
    if (ax >= az) return {p.z / tile, p.y / tile};
    return {p.x / tile, p.y / tile};
}

void MapSide(Vertex& v, Vec3 p, Vec3 n) {
    SetSurface(v, Planar(p, n, InfoOf(SurfaceMaterial::Panel).tileLength), SurfaceMaterial::Panel);
}

}  // namespace

int SurfaceLayer(SurfaceMaterial material) {
    return 1 + static_cast<int>(material);
}

void MapTriangle(const MeshShape& shape, const int corners[3], Vec3 normal, Vertex* out) {
    if (!shape.surface) return;
    const SurfaceMaterialInfo& info = InfoOf(*shape.surface);
    bool given = normal.y > kTopNormalY;
    for (int k = 0; k < 3; ++k)
        given = given && static_cast<std::size_t>(corners[k]) < shape.uvs.size();
    for (int k = 0; k < 3; ++k) {
        const Vec3 p = shape.vertices[static_cast<std::size_t>(corners[k])];
        if (given) {
            SetSurface(out[k], shape.uvs[static_cast<std::size_t>(corners[k])], info.material);
        } else if (normal.y > kTopNormalY && info.mapping == SurfaceMapping::Planar) {
            SetSurface(out[k], Planar(p, normal, info.tileLength), info.material);
        } else {
            MapSide(out[k], p, normal);
        }
    }
}

void BuildSurfaceBox(const MeshShape& shape, CpuMesh& out) {
    out.Clear();
    const CpuMesh cube = MakeCube();
    const Vec3 size = shape.size;
    const SurfaceMaterial material = shape.surface.value_or(SurfaceMaterial::Panel);
    const SurfaceMaterialInfo& info = InfoOf(material);
    for (const Vertex& unit : cube.vertices) {
        Vertex v = unit;
        v.position[0] *= size.x;
        v.position[1] *= size.y;
        v.position[2] *= size.z;
        const Vec3 p{v.position[0], v.position[1], v.position[2]};
        const Vec3 n{v.normal[0], v.normal[1], v.normal[2]};
        if (n.y > kTopNormalY) {
            // Across and along: kerbs on the edges at any width, stripes from the start.
            const Vec2 uv =
                info.mapping == SurfaceMapping::AcrossAndAlong
                    ? Vec2{p.x / size.x + 0.5f,
                           AlongV(shape.surfaceStart, p.z + size.z / 2, info.tileLength)}
                    : Planar(p, n, info.tileLength);
            SetSurface(v, uv, material);
        } else {
            MapSide(v, p, n);
        }
        out.vertices.push_back(v);
    }
    out.indices = cube.indices;
}

}  // namespace sky::gl

// A renderer-agnostic description of an object's visible shape: a box or a triangle list, with
// colour.
#pragma once

#include <optional>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/surface_material.h"

#include "platform/core/core.h"

namespace sky {

class MeshShape : public Component {
    SKY_COMPONENT(MeshShape)
  public:
    // The live ones, in creation order: the renderer reads these instead of every component.
    static const std::vector<MeshShape*>& Live();
    void OnEnable() override;
    void OnDisable() override;

    enum class Kind { Box, Triangles };

    Kind kind = Kind::Box;
    // Box: full extents, centred on the object.
    Vec3 size{1, 1, 1};
    Color color{1, 1, 1, 1};
    // Triangles: local-space vertices and three indices per triangle, wound so that
    // (b - a) x (c - a) points outside: clockwise seen from outside in this left-handed world.
    std::vector<Vec3> vertices;
    std::vector<int> triangles;
    // The surface's texture, if any: a box maps it by its size; triangles take uvs for their
    // first vertices (a strip's top) and map the rest by their faces, as the material says.
    std::optional<SurfaceMaterial> surface;
    std::vector<Vec2> uvs;
    // Triangles: none, or one normal per vertex (a smooth top); a zero one takes its face's.
    std::vector<Vec3> normals;
    // Boxes mapped across and along: metres of road before the top's start, so that its stripes
    // meet those of the piece before it.
    float surfaceStart = 0;

    void SetBox(Vec3 extents, Color c) {
        kind = Kind::Box;
        size = extents;
        color = c;
    }
    void SetTriangles(std::vector<Vec3> v, std::vector<int> t, Color c) {
        kind = Kind::Triangles;
        vertices = std::move(v);
        triangles = std::move(t);
        color = c;
    }
};

}  // namespace sky

// The description table of MeshShape.
#include "platform/render/mesh_shape.h"

namespace sky {

namespace {

// Tracks mesh shapes in one list, joined in OnEnable and left in OnDisable, and describes their
// fields along with counts worked out from their geometry.
LiveList<MeshShape>& RegisteredMeshShape() {
    static LiveList<MeshShape> list;
    return list;
}

}  // namespace

const std::vector<MeshShape*>& MeshShape::Live() {
    return RegisteredMeshShape().items();
}

void MeshShape::OnEnable() {
    RegisteredMeshShape().Join(*this);
}

void MeshShape::OnDisable() {
    RegisteredMeshShape().Leave(*this);
}

const ClassInfo& MeshShape::StaticInfo() {
    // Both counts come from the vectors of the shape being asked: 36 indices give 12 triangles,
    // and a box whose vectors were not filled reports 0.
    static const ClassInfo info =
        Describe<MeshShape>("MeshShape")
            .Field("kind", &MeshShape::kind)
            .Field("size", &MeshShape::size)
            .Field("color", &MeshShape::color)
            .Computed("vertexCount",
                      [](const MeshShape& m) { return static_cast<int>(m.vertices.size()); })
            .Computed("triangleCount",
                      [](const MeshShape& m) { return static_cast<int>(m.triangles.size() / 3); });
    return info;
}

}  // namespace sky

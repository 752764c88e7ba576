// The mesh collider's triangle or convex-hull shape and description.
#include "platform/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/core/log.h"
#include "platform/physics/bullet_convert.h"

namespace sky {

// Builds a mesh collider's shape from stored vertices and indices: an empty compound, a convex
// hull or a triangle tree, depending on the data, the convex flag and the kind of body. SetMesh
// raises a version that Key carries in place of the geometry, so a replaced mesh no longer matches
// the stored key.
const ClassInfo& MeshCollider::StaticInfo() {
    static const ClassInfo info = [] {
        ClassInfo i = Describe<MeshCollider>("MeshCollider");
        i.fields.push_back(DescribeShapeSetting<MeshCollider>("isTrigger", &Collider::isTrigger));
        i.fields.push_back(DescribeShapeSetting<MeshCollider>("convex", &MeshCollider::convex));
        return i;
    }();
    return info;
}

void MeshCollider::SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    // The version changes the key, and the counted write makes the world compare keys at all,
    // since a new mesh moves no transform.
    ++version_;
    CountShapeSettingWrite();
}

BuiltShape MeshCollider::BuildShape(Vec3 scale, bool dynamic) const {
    BuiltShape out;
    const int vertexCount = static_cast<int>(vertices_.size());
    if (vertices_.empty()) {
        // An empty compound collides with nothing, which is what a mesh of no triangles means.
        out.shape = std::make_unique<btCompoundShape>();
        return out;
    }
    if (convex || dynamic) {
        auto hull = std::make_unique<btConvexHullShape>();
        // False puts off the bounds update, which recalcLocalAabb then does once for the whole
        // hull.
        for (Vec3 v : vertices_) hull->addPoint(ToBt(v * scale), false);
        hull->recalcLocalAabb();
        out.shape = std::move(hull);
        return out;
    }
    auto mesh = std::make_unique<btTriangleMesh>();
    int kept = 0;
    // An incomplete last triple is left out: 7 indices give 2 triangles, and 2 * 3 != 7 then
    // writes the log line.
    for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
        const int a = triangles_[i], b = triangles_[i + 1], c = triangles_[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= vertexCount || b >= vertexCount || c >= vertexCount)
            continue;
        mesh->addTriangle(ToBt(vertices_[a] * scale), ToBt(vertices_[b] * scale),
                          ToBt(vertices_[c] * scale));
        ++kept;
    }
    if (kept * 3 != static_cast<int>(triangles_.size()))
        DevLog::Write("MeshCollider on " + gameObject().name + ": skipped bad triangles");
    if (kept == 0) {
        out.shape = std::make_unique<btCompoundShape>();
        return out;
    }
    out.shape = std::make_unique<btBvhTriangleMeshShape>(mesh.get(), true);
    // The tree shape points into this mesh, so both are handed over together.
    out.mesh = std::move(mesh);
    return out;
}

ShapeKey MeshCollider::Key(Vec3 scale) const {
    ShapeKey k;
    k.values = {convex ? 1.0f : 0.0f, 0, 0, 0, 0, 0, scale.x, scale.y, scale.z};
    k.version = version_;
    k.trigger = isTrigger;
    return k;
}

}  // namespace sky

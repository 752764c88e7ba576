// A triangle-mesh collider for ramps and curves; static unless convex.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/physics/collider.h"

namespace sky {

class MeshCollider : public Collider {
    SKY_COMPONENT(MeshCollider)
  public:
    // Local-space vertices and three indices per triangle; rebuilt on the next step.
    void SetMesh(std::vector<Vec3> vertices, std::vector<int> triangles);
    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& triangles() const { return triangles_; }

    // A convex hull of the vertices instead of the triangles (needed on a moving body).
    ShapeSetting<bool> convex = false;

  protected:
    BuiltShape BuildShape(Vec3 scale, bool dynamic) const override;
    ShapeKey Key(Vec3 scale) const override;

  private:
    std::vector<Vec3> vertices_;
    std::vector<int> triangles_;
    std::uint64_t version_ = 0;
};

}  // namespace sky

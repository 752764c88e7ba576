// A box collider: size and centre in the object's local frame.
#pragma once

#include "platform/physics/collider.h"

namespace sky {

class BoxCollider : public Collider {
    SKY_COMPONENT(BoxCollider)
  public:
    ShapeSetting<Vec3> center;
    ShapeSetting<Vec3> size = Vec3{1, 1, 1};

  protected:
    BuiltShape BuildShape(Vec3 scale, bool dynamic) const override;
    ShapeKey Key(Vec3 scale) const override;
};

}  // namespace sky

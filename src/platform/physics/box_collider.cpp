// The box collider's shape and description.
#include "platform/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace sky {

const ClassInfo& BoxCollider::StaticInfo() {
    static const ClassInfo info =
        Describe<BoxCollider>("BoxCollider")
            .Field("isTrigger", static_cast<bool BoxCollider::*>(&BoxCollider::isTrigger))
            .Field("center", &BoxCollider::center)
            .Field("size", &BoxCollider::size);
    return info;
}

BuiltShape BoxCollider::BuildShape(Vec3 scale, bool) const {
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vec3 half = size * s * 0.5f;
    BuiltShape out;
    out.shape = std::make_unique<btBoxShape>(ToBt(half));
    out.offset = center * scale;
    return out;
}

ShapeKey BoxCollider::Key(Vec3 scale) const {
    ShapeKey k;
    k.values = {center.x, center.y, center.z, size.x, size.y, size.z, scale.x, scale.y, scale.z};
    k.trigger = isTrigger;
    return k;
}

}  // namespace sky

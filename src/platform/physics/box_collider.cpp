// The box collider's shape and description.
#include "platform/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <cmath>

#include "platform/physics/bullet_convert.h"

namespace sky {

// Turns a box collider's centre, size and world scale into a Bullet box, and into the key the
// world compares with the stored one to notice an outdated box. Whatever BuildShape reads must
// therefore appear in Key.
const ClassInfo& BoxCollider::StaticInfo() {
    static const ClassInfo info = [] {
        ClassInfo i = Describe<BoxCollider>("BoxCollider");
        i.fields.push_back(DescribeShapeSetting<BoxCollider>("isTrigger", &Collider::isTrigger));
        i.fields.push_back(DescribeShapeSetting<BoxCollider>("center", &BoxCollider::center));
        i.fields.push_back(DescribeShapeSetting<BoxCollider>("size", &BoxCollider::size));
        return i;
    }();
    return info;
}

BuiltShape BoxCollider::BuildShape(Vec3 scale, bool) const {
    // Half extents must be positive, so a scale of -2 counts as 2; the offset keeps the sign and
    // mirrors with the object.
    const Vec3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    const Vec3 half = size.get() * s * 0.5f;
    BuiltShape out;
    out.shape = std::make_unique<btBoxShape>(ToBt(half));
    out.offset = center.get() * scale;
    return out;
}

ShapeKey BoxCollider::Key(Vec3 scale) const {
    ShapeKey k;
    const Vec3 c = center, s = size;
    k.values = {c.x, c.y, c.z, s.x, s.y, s.z, scale.x, scale.y, scale.z};
    k.trigger = isTrigger;
    return k;
}

}  // namespace sky

// BoundRotation: world Euler (x, y, z) becomes (x, y, 0) while z is set.
#include "track/bound_rotation.h"

namespace sky {

void BoundRotation::Update() {
    if (!z) return;
    const Vec3 e = transform().eulerAngles();
    transform().SetEulerAngles({e.x, e.y, 0});
}

const ClassInfo& BoundRotation::StaticInfo() {
    static const ClassInfo info =
        Describe<BoundRotation>("BoundRotation").Field("z", &BoundRotation::z);
    return info;
}

}  // namespace sky

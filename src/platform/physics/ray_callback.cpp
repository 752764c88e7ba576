// Ray tests with exact box hits.
#include "platform/physics/ray_callback.h"

#include <cmath>

namespace sky {

// Finds the closest hit of a ray, working out boxes here and leaving other shapes to Bullet.
// Bullet calls needsCollision for a broadphase candidate; a box, or a compound made only of boxes,
// goes through TryBox and RayBox at once and is then refused, while other shapes come back through
// addSingleResult. Both paths compare against and lower the same m_closestHitFraction, so the
// nearest hit wins whatever the order of the objects.
bool RayBox(const btTransform& xf, const btVector3& h, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal) {
    const btTransform inv = xf.inverse();
    const btVector3 a = inv * from;
    // A direction takes only the rotation, not the translation. It keeps the segment's full
    // length, so the t values below are fractions of the segment.
    const btVector3 d = inv.getBasis() * (to - from);
    btScalar enter = 0, leave = 1;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // The segment runs parallel to this pair of faces: dividing would blow up, and it can only
        // hit if it already lies between them.
        if (std::fabs(d[i]) < 1e-12f) {
            if (a[i] < -h[i] || a[i] > h[i]) return false;
            continue;
        }
        // With h = 1, a = -3 and d = 4, t0 is 0.5 and t1 is 1: the segment enters halfway along,
        // through the -h face.
        btScalar t0 = (-h[i] - a[i]) / d[i];
        btScalar t1 = (h[i] - a[i]) / d[i];
        btScalar s = -1;  // entering through the -h face
        if (t0 > t1) {
            std::swap(t0, t1);
            s = 1;
        }
        if (t0 > enter) {
            enter = t0;
            axis = i;
            sign = s;
        }
        leave = std::min(leave, t1);
        // The box is hit only while the spans of the axes overlap. As leave starts at 1, a box
        // beyond the segment's end fails here too.
        if (enter > leave) return false;
    }
    if (axis < 0) return false;  // the segment starts inside the box
    btVector3 n(0, 0, 0);
    n[axis] = sign;
    fraction = enter;
    normal = xf.getBasis() * n;
    return true;
}

void ClosestRayCallback::TryBox(const btCollisionObject& object, const btTransform& xf,
                                const btBoxShape& box, int childIndex) {
    btScalar fraction;
    btVector3 normal;
    if (RayBox(xf, box.getHalfExtentsWithMargin(), m_rayFromWorld, m_rayToWorld, fraction,
               normal) &&
        fraction < m_closestHitFraction) {
        // Lowering the shared fraction makes later boxes, and Bullet's own tests, beat this hit.
        m_closestHitFraction = fraction;
        m_collisionObject = &object;
        m_hitNormalWorld = normal;
        m_hitPointWorld.setInterpolate3(m_rayFromWorld, m_rayToWorld, fraction);
        part = childIndex;
    }
}

bool ClosestRayCallback::needsCollision(btBroadphaseProxy* proxy) const {
    if (!ClosestRayResultCallback::needsCollision(proxy)) return false;
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (!Accept(*object)) return false;
    // Boxes, and bodies made only of boxes, are tested here, exactly, and skipped by Bullet.
    auto* self = const_cast<ClosestRayCallback*>(this);
    const btCollisionShape* shape = object->getCollisionShape();
    if (shape->getShapeType() == BOX_SHAPE_PROXYTYPE) {
        self->TryBox(*object, object->getWorldTransform(), *static_cast<const btBoxShape*>(shape),
                     -1);
        return false;
    }
    if (shape->getShapeType() != COMPOUND_SHAPE_PROXYTYPE) return true;
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // One child of another shape sends the whole compound to Bullet. This is settled before any
    // box is tried, so no child is tested twice.
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        if (compound->getChildShape(i)->getShapeType() != BOX_SHAPE_PROXYTYPE) return true;
    for (int i = 0; i < compound->getNumChildShapes(); ++i)
        self->TryBox(*object, object->getWorldTransform() * compound->getChildTransform(i),
                     *static_cast<const btBoxShape*>(compound->getChildShape(i)), i);
    return false;
}

btScalar ClosestRayCallback::addSingleResult(btCollisionWorld::LocalRayResult& result,
                                             bool normalInWorld) {
    // A compound's child index arrives as the triangle index.
    part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    return ClosestRayResultCallback::addSingleResult(result, normalInWorld);
}

}  // namespace sky

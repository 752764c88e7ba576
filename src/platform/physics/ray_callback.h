// A closest-hit ray callback with exact hits on boxes (Bullet's general convex ray test drifts
// by centimetres on long boxes, which a wheel feels) and a filter for the objects it may hit.
#pragma once

#include <btBulletDynamicsCommon.h>

namespace sky {

class ClosestRayCallback : public btCollisionWorld::ClosestRayResultCallback {
  public:
    ClosestRayCallback(const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to) {}

    // Whether the ray may hit this object at all.
    virtual bool Accept(const btCollisionObject& object) const = 0;

    bool needsCollision(btBroadphaseProxy* proxy) const override;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorld) override;

    // The child of a compound shape that was hit, or -1.
    int part = -1;

  private:
    void TryBox(const btCollisionObject& object, const btTransform& xf, const btBoxShape& box,
                int childIndex);
};

// Where the segment from..to first enters the box (half extents h, pose xf), as a fraction of the
// segment, with the face normal; false when it misses or starts inside.
bool RayBox(const btTransform& xf, const btVector3& h, const btVector3& from, const btVector3& to,
            btScalar& fraction, btVector3& normal);

}  // namespace sky

// The rigid body: its Bullet body, mass and flags, velocities and pose.
#include "platform/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/bullet_convert.h"
#include "platform/physics/physics_world.h"

namespace sky {

// Keeps a Bullet body in step with the component's public fields. The body joins the current world
// on enable and leaves it on disable or destruction. ApplyMassAndFlags copies the fields into
// Bullet and remembers what it copied, while velocities go straight to the Bullet body. The pose
// comes from Bullet while the body is in the world and from the object's transform otherwise.
const ClassInfo& Rigidbody::StaticInfo() {
    static const ClassInfo info =
        Describe<Rigidbody>("Rigidbody")
            .Field("mass", &Rigidbody::mass)
            .Field("isKinematic", &Rigidbody::isKinematic)
            .Field("useGravity", &Rigidbody::useGravity)
            .Field("drag", &Rigidbody::drag)
            .Field("angularDrag", &Rigidbody::angularDrag)
            .Computed("velocity", [](const Rigidbody& rb) { return rb.velocity(); })
            .Computed("position", [](const Rigidbody& rb) { return rb.position(); });
    return info;
}

Rigidbody::Rigidbody() : compound_(std::make_unique<btCompoundShape>()) {
    // No motion state is given, so poses pass through the body's world transform directly. The
    // body keeps a raw pointer to the compound, which is declared before body_ and so destroyed
    // after it.
    btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, compound_.get());
    body_ = std::make_unique<btRigidBody>(info);
    body_->setUserIndex(2);
    body_->setUserPointer(this);
}

Rigidbody::~Rigidbody() {
    // The world lists bodies by raw pointer, so a registered one must leave before it is
    // destroyed.
    if (world_) world_->Unregister(*this);
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && !world_) w->Register(*this);
}

void Rigidbody::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::ApplyMassAndFlags() {
    // Bullet takes zero mass as immovable, so a dynamic body gets at least 0.0001, even when mass
    // is 0 or negative.
    const float m = isKinematic ? 0.0f : std::max(mass, 1e-4f);
    btVector3 inertia(0, 0, 0);
    // Without child shapes the inertia stays zero, which Bullet treats as a body that torques
    // cannot turn.
    if (m > 0 && compound_->getNumChildShapes() > 0) compound_->calculateLocalInertia(m, inertia);
    body_->setMassProps(m, inertia);
    body_->updateInertiaTensor();
    // The flags are read after setMassProps, because that call updates the static flag among them.
    int flags = body_->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (isKinematic) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    body_->setCollisionFlags(flags);
    body_->setActivationState(isKinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    body_->setDamping(drag, angularDrag);
    if (useGravity)
        body_->setFlags(body_->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    else
        body_->setFlags(body_->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    // The raw field is kept, not the clamped m: a mass of 0 is remembered as 0, so comparing it
    // with the field shows no change.
    builtMass_ = mass;
    builtKinematic_ = isKinematic;
    builtGravity_ = useGravity;
    builtDrag_ = drag;
    builtAngularDrag_ = angularDrag;
}

void Rigidbody::SetKinematic(bool on) {
    if (on) {
        body_->setLinearVelocity(btVector3(0, 0, 0));
        body_->setAngularVelocity(btVector3(0, 0, 0));
        body_->clearForces();
    }
    isKinematic = on;
    // Bullet sorts a body by its flags when it is added, so it is taken out before they change.
    // Outside the world only the field is written.
    if (world_ && inWorld_) {
        world_->RemoveBody(*this);
        ApplyMassAndFlags();
        world_->SyncBody(*this);
    }
}

Vec3 Rigidbody::velocity() const {
    return FromBt(body_->getLinearVelocity());
}
void Rigidbody::SetVelocity(Vec3 v) {
    body_->setLinearVelocity(ToBt(v));
    // A sleeping body would not move with its new velocity until something woke it.
    if (!isKinematic) body_->activate(true);
}
Vec3 Rigidbody::angularVelocity() const {
    return FromBt(body_->getAngularVelocity());
}
void Rigidbody::SetAngularVelocity(Vec3 w) {
    body_->setAngularVelocity(ToBt(w));
    if (!isKinematic) body_->activate(true);
}

Vec3 Rigidbody::position() const {
    return inWorld_ ? FromBt(body_->getWorldTransform().getOrigin())
                    : gameObject().transform().position();
}
Quat Rigidbody::rotation() const {
    return inWorld_ ? FromBt(body_->getWorldTransform().getRotation())
                    : gameObject().transform().rotation();
}

void Rigidbody::SetPose(Vec3 p, Quat q) {
    Transform& t = gameObject().transform();
    t.SetPosition(p);
    t.SetRotation(q);
    if (inWorld_) {
        body_->setWorldTransform(ToBt(p, q));
        // Bullet keeps a second pose for interpolation, which would otherwise still hold the old
        // place.
        body_->setInterpolationWorldTransform(body_->getWorldTransform());
        if (!isKinematic) body_->activate(true);
        // Recorded after the transform writes above, which may have marked the pose dirty, so the
        // teleport is not taken for a later move.
        pose_.Record(t);
        poseDirty_ = false;
    }
}

}  // namespace sky

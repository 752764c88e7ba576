// A rigid body: mass, the kinematic switch, velocities and pose; its colliders form its shape.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"

class btCompoundShape;
class btRigidBody;

namespace sky {

class Rigidbody : public Component {
    SKY_COMPONENT(Rigidbody)
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass = 1;
    // A kinematic body follows its transform and pushes others; a dynamic one is simulated.
    bool isKinematic = false;
    bool useGravity = true;
    float drag = 0;             // linear damping, per second
    float angularDrag = 0.05f;  // angular damping, per second

    // Switching to kinematic stops the body at once, so switching back restarts it from rest.
    void SetKinematic(bool on);

    Vec3 velocity() const;
    void SetVelocity(Vec3 v);
    Vec3 angularVelocity() const;  // radians per second
    void SetAngularVelocity(Vec3 w);

    // World pose of the body.
    Vec3 position() const;
    Quat rotation() const;
    // Teleports body and transform together; velocities are kept.
    void SetPose(Vec3 position, Quat rotation);

    // The Bullet body (for the vehicle layer); stable for this component's lifetime.
    btRigidBody& body() { return *body_; }
    bool inWorld() const { return inWorld_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;

    void ApplyMassAndFlags();
    // Marks the pose; a member rather than a base, as for colliders.
    struct Listener : PoseListener {
        explicit Listener(Rigidbody& b) : body(b) {}
        void PoseMayHaveChanged() override { body.poseDirty_ = true; }
        Rigidbody& body;
    };
    Listener listener_{*this};

    PhysicsWorld* world_ = nullptr;
    std::uint64_t order_ = 0;
    std::unique_ptr<btCompoundShape> compound_;
    std::unique_ptr<btRigidBody> body_;
    std::vector<Collider*> parts_;  // compound children in order
    std::vector<ShapeKey> partKeys_;
    // The colliders attached to this body, triggers too; read again when shapeDirty_ is set.
    std::vector<Collider*> attachedColliders_;
    bool shapeDirty_ = true;
    bool poseDirty_ = true;  // the transform may have moved since pose_ was recorded
    bool inWorld_ = false;
    // What the body was last built with, to notice field writes.
    float builtMass_ = -1;
    bool builtKinematic_ = false;
    bool builtGravity_ = true;
    float builtDrag_ = -1, builtAngularDrag_ = -1;
    PoseWatch pose_;
    Vec3 scale_{1, 1, 1};
};

}  // namespace sky

// The physics world: Bullet stepped at a fixed length, bodies following their objects, triggers.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/body_contact.h"
#include "platform/physics/collider.h"
#include "platform/physics/raycast_hit.h"

class btActionInterface;
class btBroadphaseInterface;
class btCollisionDispatcher;
class btCollisionObject;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace sky {

class Collider;
class Rigidbody;

class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world that enabled colliders and bodies join: the most recently created one alive.
    static PhysicsWorld* Current();

    // One step: bodies follow their objects, Bullet advances dt exactly once (no substeps, no
    // interpolation), dynamic bodies write their pose back, then the step's trigger enters are
    // queued.
    void PhysicsStep(float dt) override;
    // Simulated bodies touching static colliders or kinematic bodies in the steps of the latest
    // frame that stepped, one entry per pair of colliders, in a fixed order. Only read from
    // Bullet after each step, so the simulation is the same whether anyone looks or not.
    const std::vector<BodyContact>& bodyContacts() const { return contacts_; }

    // The queued enters of every step of the frame, in the order they happened: no rule of the
    // game runs inside a step.
    void AfterPhysics() override;
    void ObjectDestroyed(GameObject& object) override;

    // The closest hit along direction within maxDistance on the layers of mask.
    bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                 LayerMask mask = kAllLayers, bool hitTriggers = false);

    // Bodies and trigger volumes now in the Bullet world.
    int objectCount() const;
    btDiscreteDynamicsWorld& bullet() { return *world_; }
    // Actions run inside every step (vehicles).
    void AddAction(btActionInterface* action);
    void RemoveAction(btActionInterface* action);

    // Brings Bullet up to date with the objects without stepping (ray casts do it themselves).
    // Only colliders that joined, moved or were changed are looked at.
    void Sync();
    // How many colliders the last sync looked at.
    int syncedColliders() const { return syncedColliders_; }

  private:
    friend class Collider;
    friend class Rigidbody;

    void Register(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& rb);
    void Unregister(Rigidbody& rb);
    // Puts a collider on the list of those to bring up to date at the next sync.
    void Queue(Collider& c);
    void SyncBody(Rigidbody& rb);
    void SyncCollider(Collider& c);
    void SyncColliders();
    void RemoveObject(Collider& c);
    void RemoveBody(Rigidbody& rb);
    void CollectTriggerPairs();
    void QueueTriggerEnters();
    void CollectBodyContacts();
    // Forgets the contacts of a body or collider that left the world.
    void DropContacts(const void* gone);
    Collider* ColliderOf(const btCollisionObject* object, int childIndex) const;

    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<Collider*> colliders_;
    std::vector<Rigidbody*> bodies_;
    std::uint64_t nextOrder_ = 1;
    // Colliders that joined, moved or lost their body since the last sync; the others are as
    // they were, unless a shape setting was written somewhere (then all are looked at).
    std::vector<Collider*> queued_;
    std::uint64_t seenShapeWrites_ = 0;
    int syncedColliders_ = 0;
    std::vector<Collider*> scratchParts_;
    std::vector<ShapeKey> scratchKeys_;

    struct Overlap {
        Collider* trigger;
        Collider* other;
        std::uint64_t triggerOrder, otherOrder;
        friend bool operator==(const Overlap& a, const Overlap& b) {
            return a.trigger == b.trigger && a.other == b.other;
        }
    };
    std::vector<Overlap> overlaps_;      // this step
    std::vector<Overlap> lastOverlaps_;  // the step before
    std::vector<Overlap> enters_;        // this frame's, not yet delivered
    std::vector<BodyContact> contacts_;
    std::vector<float> contactPeaks_;  // each contact's hardest single push so far
    // Contacts carry over the steps of one frame; the next frame that steps starts afresh.
    bool contactsDelivered_ = false;
    PhysicsWorld* previous_ = nullptr;
};

}  // namespace sky

// The physics world: registration, the fixed step, pose sync, trigger pairs and ray casts.
#include "platform/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include "platform/core/assert.h"

#include "platform/physics/bullet_convert.h"
#include "platform/physics/collider.h"
#include "platform/physics/ray_callback.h"
#include "platform/physics/rigidbody.h"

namespace sky {

namespace {

// Keeps a Bullet world in step with the game's colliders and bodies. Components register on
// enable; before a step or a ray cast, Sync brings changed shapes and poses into Bullet.
// PhysicsStep then simulates, writes dynamic poses back to the transforms, and gathers trigger
// overlaps and body contacts from Bullet's manifolds. These pile up over the steps until
// AfterPhysics sorts the contacts and delivers the trigger enters. Bullet objects carry a raw
// pointer to their component, so a component has to unregister before it goes away.
PhysicsWorld* gCurrent = nullptr;

// Which component a Bullet object stands for.
enum OwnerKind : int { kNoOwner = 0, kColliderOwner = 1, kBodyOwner = 2 };

// Two objects pair when each one's mask, given on insertion, accepts the other's group. Static
// colliders accept dynamic bodies alone, while triggers accept dynamic and kinematic bodies, so
// two triggers, or a trigger and a static collider, make no pair.
constexpr int kDynamicGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kStaticGroup = btBroadphaseProxy::StaticFilter;
constexpr int kKinematicGroup = btBroadphaseProxy::KinematicFilter;
constexpr int kTriggerGroup = btBroadphaseProxy::SensorTrigger;

// Closest hit on the layers of a mask; triggers only when asked.
struct LayerRayCallback : ClosestRayCallback {
    LayerRayCallback(const btVector3& from, const btVector3& to, LayerMask mask, bool triggers)
        : ClosestRayCallback(from, to), mask(mask), triggers(triggers) {}

    bool Accept(const btCollisionObject& object) const override {
        // Trigger volumes are the objects created with the no-contact-response flag, so this test
        // recognises them without looking up the component.
        if (!triggers && !object.hasContactResponse()) return false;
        const GameObject* owner = nullptr;
        if (object.getUserIndex() == kColliderOwner)
            owner = &static_cast<const Collider*>(object.getUserPointer())->gameObject();
        else if (object.getUserIndex() == kBodyOwner)
            owner = &static_cast<const Rigidbody*>(object.getUserPointer())->gameObject();
        // The layer is read from the game object at the time of the cast, so a changed layer needs
        // no sync. An object with no owner is passed over.
        return owner && (mask & LayerBit(owner->layer)) != 0;
    }

    LayerMask mask;
    bool triggers;
};

}  // namespace

PhysicsWorld::PhysicsWorld()
    : config_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(config_.get())),
      broadphase_(std::make_unique<btDbvtBroadphase>()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world_(std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), broadphase_.get(),
                                                       solver_.get(), config_.get())) {
    world_->setGravity(btVector3(0, -9.81f, 0));
    // Static objects are kept asleep and their boxes refreshed only when they move.
    world_->setForceUpdateAllAabbs(false);
    // Worlds nest: the newest is current, and its destructor hands back to the one before. This
    // relies on worlds being destroyed in the reverse order of their creation.
    previous_ = gCurrent;
    gCurrent = this;
}

// Components may outlive the world. They leave Bullet while it still exists, and a cleared world_
// makes a collider's later OnDisable and destructor skip Unregister.
PhysicsWorld::~PhysicsWorld() {
    for (Collider* c : colliders_) {
        RemoveObject(*c);
        c->gameObject().transform().RemoveListener(c->listener_);
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->queued_ = false;
    }
    for (Rigidbody* rb : bodies_) {
        RemoveBody(*rb);
        rb->gameObject().transform().RemoveListener(rb->listener_);
        rb->world_ = nullptr;
    }
    if (gCurrent == this) gCurrent = previous_;
}

PhysicsWorld* PhysicsWorld::Current() {
    return gCurrent;
}

int PhysicsWorld::objectCount() const {
    return world_->getNumCollisionObjects();
}
void PhysicsWorld::AddAction(btActionInterface* action) {
    world_->addAction(action);
}
void PhysicsWorld::RemoveAction(btActionInterface* action) {
    world_->removeAction(action);
}

void PhysicsWorld::Register(Collider& c) {
    SKY_ASSERT(!c.world_, "a collider joins one world once per enable");
    c.world_ = this;
    c.order_ = nextOrder_++;
    colliders_.push_back(&c);
    c.attached_ = nullptr;
    // Body and collider may register in either order. A collider that comes second finds its body
    // here; one that came first is claimed when the body registers.
    if (auto* rb = c.gameObject().GetComponent<Rigidbody>(); rb && rb->world_ == this) {
        c.attached_ = rb;
        rb->shapeDirty_ = true;
    }
    c.gameObject().transform().AddListener(c.listener_);
    Queue(c);
}

void PhysicsWorld::Queue(Collider& c) {
    // The flag keeps a collider in the list once, however many pose notifications arrive between
    // two syncs.
    if (c.queued_) return;
    c.queued_ = true;
    queued_.push_back(&c);
}

// Removes the collider from every list that holds its address, including overlaps and contacts not
// yet delivered. A body it was part of is marked dirty, so that the next sync gathers its parts
// anew.
void PhysicsWorld::Unregister(Collider& c) {
    RemoveObject(c);
    if (c.attached_) c.attached_->shapeDirty_ = true;
    c.attached_ = nullptr;
    c.world_ = nullptr;
    c.pose_ = PoseWatch{};
    c.gameObject().transform().RemoveListener(c.listener_);
    if (c.queued_) std::erase(queued_, &c);
    c.queued_ = false;
    std::erase(colliders_, &c);
    std::erase_if(lastOverlaps_,
                  [&](const Overlap& o) { return o.trigger == &c || o.other == &c; });
    std::erase_if(overlaps_, [&](const Overlap& o) { return o.trigger == &c || o.other == &c; });
    std::erase_if(enters_, [&](const Overlap& o) { return o.trigger == &c || o.other == &c; });
    DropContacts(&c);
}

void PhysicsWorld::Register(Rigidbody& rb) {
    SKY_ASSERT(!rb.world_, "a body joins one world once per enable");
    rb.world_ = this;
    rb.order_ = nextOrder_++;
    bodies_.push_back(&rb);
    rb.shapeDirty_ = true;
    rb.poseDirty_ = true;
    rb.gameObject().transform().AddListener(rb.listener_);
    for (const auto& comp : rb.gameObject().components())
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) {
            RemoveObject(*c);
            c->attached_ = &rb;
        }
}

void PhysicsWorld::Unregister(Rigidbody& rb) {
    RemoveBody(rb);
    // Colliders left without their body stand in the world on their own from the next sync.
    for (Collider* c : colliders_)
        if (c->attached_ == &rb) {
            c->attached_ = nullptr;
            Queue(*c);
        }
    rb.gameObject().transform().RemoveListener(rb.listener_);
    rb.world_ = nullptr;
    rb.pose_ = PoseWatch{};
    std::erase(bodies_, &rb);
    DropContacts(&rb);
}

// The order matters: the object leaves Bullet's world before it is destroyed, and it is destroyed
// before the shape it points to. The cleared key belongs to no built shape any more.
void PhysicsWorld::RemoveObject(Collider& c) {
    if (c.inWorld_) world_->removeCollisionObject(c.object_.get());
    c.inWorld_ = false;
    c.object_.reset();
    c.built_ = BuiltShape{};
    c.builtKey_ = ShapeKey{};
}

// Takes the body out of the world but keeps the Bullet body itself, so SyncBody can change its
// shape or mass and insert it again.
void PhysicsWorld::RemoveBody(Rigidbody& rb) {
    if (rb.inWorld_) world_->removeRigidBody(rb.body_.get());
    rb.inWorld_ = false;
}

void PhysicsWorld::ObjectDestroyed(GameObject& object) {
    // Hooks have already run; this only guards against components destroyed without OnDisable.
    for (const auto& comp : object.components()) {
        if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->world_ == this) Unregister(*c);
        if (auto* rb = dynamic_cast<Rigidbody*>(comp.get()); rb && rb->world_ == this)
            Unregister(*rb);
    }
}

void PhysicsWorld::SyncCollider(Collider& c) {
    // A solid part of a body lives in that body's compound and has no object of its own. A trigger
    // goes on below even when attached, because it is left out of the compound.
    if (c.attached_ && !c.isTrigger) {
        if (c.object_) RemoveObject(c);
        return;
    }
    const Transform& t = c.gameObject().transform();
    const bool moved = !c.object_ || c.pose_.Changed(t);
    if (moved) {
        c.pose_.Record(t);
        c.scale_ = t.lossyScale();
    }
    const Vec3 scale = c.scale_;
    const ShapeKey key = c.Key(scale);
    // The key includes the scale but not the position: going from scale 1 to 2 rebuilds the shape,
    // while a plain move takes the cheaper branch at the end and just sets the transform.
    if (!c.object_ || !(key == c.builtKey_)) {
        RemoveObject(c);
        c.built_ = c.BuildShape(scale, false);
        c.builtKey_ = key;
        if (c.isTrigger) {
            c.object_ = std::make_unique<btCollisionObject>();
            c.object_->setCollisionFlags(btCollisionObject::CF_NO_CONTACT_RESPONSE |
                                         btCollisionObject::CF_STATIC_OBJECT);
        } else {
            // Mass 0 makes this a static body for Bullet, so neither forces nor contacts move it.
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, c.built_.shape.get());
            c.object_ = std::make_unique<btRigidBody>(info);
        }
        c.object_->setCollisionShape(c.built_.shape.get());
        c.object_->setUserIndex(kColliderOwner);
        c.object_->setUserPointer(&c);
        // The offset is already scaled and is turned with the object. At position (5, 0, 0),
        // rotated 90 degrees about z, an offset of (1, 0, 0) puts the shape's centre at (5, 1, 0).
        c.object_->setWorldTransform(
            ToBt(t.position(), t.rotation()) *
            btTransform(btQuaternion::getIdentity(), ToBt(c.built_.offset)));
        if (c.isTrigger)
            world_->addCollisionObject(c.object_.get(), kTriggerGroup,
                                       kDynamicGroup | kKinematicGroup);
        else if (auto* body = btRigidBody::upcast(c.object_.get()))
            world_->addRigidBody(body, kStaticGroup, kDynamicGroup);
        c.object_->setActivationState(ISLAND_SLEEPING);
        world_->updateSingleAabb(c.object_.get());
        c.inWorld_ = true;
    } else if (moved) {
        c.object_->setWorldTransform(
            ToBt(t.position(), t.rotation()) *
            btTransform(btQuaternion::getIdentity(), ToBt(c.built_.offset)));
        // The object sleeps and automatic box updates are off for sleeping objects, so without
        // this call the broadphase would go on finding it at its old place.
        world_->updateSingleAabb(c.object_.get());
    }
}

// Works in stages, each of which may take the body out of the world: rebuild the compound if a
// part changed, apply mass and flags if they differ from the built ones, then insert the body if
// it is out, or else move it if its transform changed.
void PhysicsWorld::SyncBody(Rigidbody& rb) {
    // Which colliders make up the body, and whether any of them changed.
    if (rb.shapeDirty_) {
        rb.attachedColliders_.clear();
        for (const auto& comp : rb.gameObject().components())
            if (auto* c = dynamic_cast<Collider*>(comp.get()); c && c->attached_ == &rb)
                rb.attachedColliders_.push_back(c);
    }
    std::vector<Collider*>& parts = scratchParts_;
    parts.clear();
    for (Collider* c : rb.attachedColliders_)
        if (!c->isTrigger) parts.push_back(c);
    const Transform& t = rb.gameObject().transform();
    // The dirty flag, set on registration and cleared here, spares the walk up the parent chain
    // while nothing has touched the transform.
    const bool moved = !rb.inWorld_ || (rb.poseDirty_ && rb.pose_.Changed(t));
    rb.poseDirty_ = false;
    if (moved) rb.scale_ = t.lossyScale();
    const Vec3 scale = rb.scale_;
    std::vector<ShapeKey>& keys = scratchKeys_;
    keys.clear();
    for (Collider* c : parts) keys.push_back(c->Key(scale));
    // One differing part rebuilds the whole compound, which keeps the child order equal to the
    // order of parts_. ColliderOf depends on this to turn a child index back into a collider.
    if (rb.shapeDirty_ || parts != rb.parts_ || keys != rb.partKeys_) {
        if (rb.inWorld_) RemoveBody(rb);
        while (rb.compound_->getNumChildShapes() > 0) rb.compound_->removeChildShapeByIndex(0);
        for (std::size_t i = 0; i < parts.size(); ++i) {
            Collider* c = parts[i];
            // A dynamic body asks for convex shapes, so a mesh part becomes a hull; a kinematic
            // one may keep its triangles.
            c->built_ = c->BuildShape(scale, !rb.isKinematic);
            c->builtKey_ = keys[i];
            c->childIndex_ = static_cast<int>(i);
            rb.compound_->addChildShape(
                btTransform(btQuaternion::getIdentity(), ToBt(c->built_.offset)),
                c->built_.shape.get());
        }
        rb.parts_ = parts;
        rb.partKeys_ = keys;
        rb.shapeDirty_ = false;
        // No longer matches an ordinary mass, so the block below applies mass and flags again for
        // the new shape even when the fields are unchanged.
        rb.builtMass_ = -1;
    }
    if (rb.builtMass_ != rb.mass || rb.builtKinematic_ != rb.isKinematic ||
        rb.builtGravity_ != rb.useGravity || rb.builtDrag_ != rb.drag ||
        rb.builtAngularDrag_ != rb.angularDrag) {
        if (rb.inWorld_) RemoveBody(rb);
        // A body that turns kinematic drops the velocity the simulation left on it; from then on
        // its motion comes from its transform.
        if (rb.isKinematic && !rb.builtKinematic_) {
            rb.body_->setLinearVelocity(btVector3(0, 0, 0));
            rb.body_->setAngularVelocity(btVector3(0, 0, 0));
        }
        rb.ApplyMassAndFlags();
    }
    if (!rb.inWorld_) {
        rb.body_->setWorldTransform(ToBt(t.position(), t.rotation()));
        // Bullet derives a kinematic body's velocity from the gap between these two transforms.
        // Making them equal on insertion keeps the jump to the starting pose from counting as
        // motion.
        rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
        if (rb.isKinematic)
            world_->addRigidBody(rb.body_.get(), kKinematicGroup, kDynamicGroup | kTriggerGroup);
        else
            world_->addRigidBody(rb.body_.get(), kDynamicGroup, btBroadphaseProxy::AllFilter);
        // Has to follow the insertion, because addRigidBody gives a dynamic body the world's
        // gravity.
        if (!rb.useGravity) rb.body_->setGravity(btVector3(0, 0, 0));
        rb.inWorld_ = true;
        rb.pose_.Record(t);
    } else if (moved) {
        // A kinematic body is pushed to its new pose (Bullet derives its velocity from the move;
        // one that stays put keeps its pose and gets zero); a dynamic body whose transform was
        // written by game code is teleported there.
        rb.body_->setWorldTransform(ToBt(t.position(), t.rotation()));
        if (!rb.isKinematic) {
            rb.body_->setInterpolationWorldTransform(rb.body_->getWorldTransform());
            rb.body_->activate(true);
        }
        world_->updateSingleAabb(rb.body_.get());
        rb.pose_.Record(t);
    }
}

void PhysicsWorld::Sync() {
    for (Rigidbody* rb : bodies_) SyncBody(*rb);
    SyncColliders();
}

void PhysicsWorld::SyncColliders() {
    if (const std::uint64_t writes = ShapeSettingWrites(); writes != seenShapeWrites_) {
        // Some collider's settings were written: any of them may need a new shape.
        seenShapeWrites_ = writes;
        // Every collider is visited below, so the waiting list is dropped. The flags must be
        // cleared with it, or Queue would turn these colliders away from then on.
        for (Collider* c : queued_) c->queued_ = false;
        queued_.clear();
        for (Collider* c : colliders_) SyncCollider(*c);
        syncedColliders_ = static_cast<int>(colliders_.size());
        return;
    }
    // The same order as a pass over every collider, so that Bullet sees the same calls.
    std::sort(queued_.begin(), queued_.end(),
              [](const Collider* a, const Collider* b) { return a->order_ < b->order_; });
    for (Collider* c : queued_) {
        c->queued_ = false;
        SyncCollider(*c);
    }
    syncedColliders_ = static_cast<int>(queued_.size());
    queued_.clear();
}

// Sync comes first so that the step sees what game code changed. Overlaps are collected before
// enters are queued, since an enter is the difference between this step's overlaps and the last
// one's.
void PhysicsWorld::PhysicsStep(float dt) {
    Sync();
    // With 0 substeps Bullet advances once by exactly dt, without its own accumulator or
    // interpolation, so the caller decides the step length.
    world_->stepSimulation(dt, 0, dt);
    for (Rigidbody* rb : bodies_) {
        if (rb->isKinematic || !rb->inWorld_) continue;
        Transform& t = rb->gameObject().transform();
        const btTransform& w = rb->body_->getWorldTransform();
        t.SetPosition(FromBt(w.getOrigin()));
        t.SetRotation(FromBt(w.getRotation()));
        // Recording the pose just written, and clearing the flag, keeps the next sync from taking
        // the simulation's own result for a teleport by game code.
        rb->pose_.Record(t);
        rb->poseDirty_ = false;
    }
    CollectTriggerPairs();
    QueueTriggerEnters();
    CollectBodyContacts();
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject* object, int childIndex) const {
    if (object->getUserIndex() == kColliderOwner)
        return static_cast<Collider*>(object->getUserPointer());
    if (object->getUserIndex() == kBodyOwner) {
        const auto* rb = static_cast<const Rigidbody*>(object->getUserPointer());
        if (rb->parts_.empty()) return nullptr;
        // Bullet reports -1 when it has no child index; such a contact goes to the first part.
        if (childIndex < 0 || childIndex >= static_cast<int>(rb->parts_.size())) childIndex = 0;
        return rb->parts_[static_cast<std::size_t>(childIndex)];
    }
    return nullptr;
}

// Rebuilds the overlaps from Bullet's manifolds and keeps the previous step's for comparison. A
// pair counts once however many points touch, but a body with two parts inside a trigger gives two
// pairs.
void PhysicsWorld::CollectTriggerPairs() {
    lastOverlaps_.swap(overlaps_);
    overlaps_.clear();
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        const bool aTrigger = !a->hasContactResponse() && a->getUserIndex() == kColliderOwner;
        const bool bTrigger = !b->hasContactResponse() && b->getUserIndex() == kColliderOwner;
        if (aTrigger == bTrigger) continue;
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            // Bullet keeps points for shapes that are merely near; a positive distance means they
            // are still apart.
            if (pt.getDistance() > 0) continue;
            Collider* trigger = ColliderOf(aTrigger ? a : b, -1);
            Collider* other = aTrigger ? ColliderOf(b, pt.m_index1) : ColliderOf(a, pt.m_index0);
            if (!trigger || !other) break;
            Overlap o{trigger, other, trigger->order_, other->order_};
            if (std::find(overlaps_.begin(), overlaps_.end(), o) == overlaps_.end())
                overlaps_.push_back(o);
        }
    }
    // Bullet's manifold order follows its pair cache; deliver in a fixed order of our own.
    std::sort(overlaps_.begin(), overlaps_.end(), [](const Overlap& x, const Overlap& y) {
        return x.triggerOrder != y.triggerOrder ? x.triggerOrder < y.triggerOrder
                                                : x.otherOrder < y.otherOrder;
    });
}

// Closes the gaps in place and moves each peak along with its contact, since the two arrays share
// their index while steps are being summed.
void PhysicsWorld::DropContacts(const void* gone) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < contacts_.size(); ++i) {
        const BodyContact& x = contacts_[i];
        if (x.body == gone || x.part == gone || x.other == gone) continue;
        contacts_[kept] = x;
        if (i < contactPeaks_.size()) contactPeaks_[kept] = contactPeaks_[i];
        ++kept;
    }
    contacts_.resize(kept);
    contactPeaks_.resize(std::min(contactPeaks_.size(), kept));
}

void PhysicsWorld::CollectBodyContacts() {
    // Contacts add up over steps until AfterPhysics has reported them; the first step after that
    // starts afresh.
    if (contactsDelivered_) {
        contacts_.clear();
        contactPeaks_.clear();
        contactsDelivered_ = false;
    }
    // Points this close count as touching: resting contacts float within Bullet's margin.
    constexpr float kTouch = 0.01f;
    const int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        const btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        const btCollisionObject* a = m->getBody0();
        const btCollisionObject* b = m->getBody1();
        if (!a->hasContactResponse() || !b->hasContactResponse()) continue;
        // Exactly one side simulated: the other is the fixed world (static or kinematic).
        const bool aSimulated = !a->isStaticOrKinematicObject();
        const bool bSimulated = !b->isStaticOrKinematicObject();
        if (aSimulated == bSimulated || m->getNumContacts() == 0) continue;
        const btCollisionObject* simulated = aSimulated ? a : b;
        if (simulated->getUserIndex() != kBodyOwner) continue;
        auto* body = static_cast<Rigidbody*>(simulated->getUserPointer());
        // Null when the other side is no rigid body; the velocity below then stays the body's own
        // instead of a relative one.
        const btRigidBody* fixed = btRigidBody::upcast(aSimulated ? b : a);
        for (int p = 0; p < m->getNumContacts(); ++p) {
            const btManifoldPoint& pt = m->getContactPoint(p);
            if (pt.getDistance() > kTouch) continue;
            Collider* part = aSimulated ? ColliderOf(a, pt.m_index0) : ColliderOf(b, pt.m_index1);
            Collider* other = aSimulated ? ColliderOf(b, pt.m_index1) : ColliderOf(a, pt.m_index0);
            if (!part || !other) break;
            // Bullet's normal points from B to A.
            const btVector3 onOther =
                aSimulated ? pt.getPositionWorldOnB() : pt.getPositionWorldOnA();
            // The reported normal points towards the simulated body, so it is flipped when that
            // body is B.
            const btVector3 normal = aSimulated ? pt.m_normalWorldOnB : -pt.m_normalWorldOnB;
            const btRigidBody& rb = body->body();
            btVector3 velocity = rb.getVelocityInLocalPoint(onOther - rb.getCenterOfMassPosition());
            if (fixed)
                velocity -=
                    fixed->getVelocityInLocalPoint(onOther - fixed->getCenterOfMassPosition());
            const float impulse = pt.getAppliedImpulse();
            std::size_t k = 0;
            while (k < contacts_.size() &&
                   !(contacts_[k].part == part && contacts_[k].other == other))
                ++k;
            if (k == contacts_.size()) {
                contacts_.push_back({body, part, other, {}, {}, 0, {}});
                // Starts below any real impulse, so that the first point fills in position, normal
                // and velocity even when its impulse is 0.
                contactPeaks_.push_back(-1);
            }
            BodyContact& c = contacts_[k];
            // The hardest push supplies the details while the impulses are summed: pushes of 3 and
            // then 5 report 8, with the point, normal and velocity of the 5.
            if (impulse > contactPeaks_[k]) {
                contactPeaks_[k] = impulse;
                c.point = FromBt(onOther);
                c.normal = FromBt(normal);
                c.velocity = FromBt(velocity);
            }
            c.impulse += impulse;
        }
    }
}

// A pair that stays in touch is queued once, on the step it appears. Parting for a step and
// touching again queues it a second time. Enters from several steps wait together for
// AfterPhysics.
void PhysicsWorld::QueueTriggerEnters() {
    for (const Overlap& o : overlaps_)
        if (std::find(lastOverlaps_.begin(), lastOverlaps_.end(), o) == lastOverlaps_.end())
            enters_.push_back(o);
}

void PhysicsWorld::AfterPhysics() {
    if (!contactsDelivered_) {
        // Bullet's manifold order follows its pair cache; report in a fixed order of our own.
        std::sort(contacts_.begin(), contacts_.end(),
                  [](const BodyContact& x, const BodyContact& y) {
                      return x.part->order_ != y.part->order_ ? x.part->order_ < y.part->order_
                                                              : x.other->order_ < y.other->order_;
                  });
        contactsDelivered_ = true;
    }
    std::vector<Overlap> enters;
    // Taken out before any handler runs: a handler that disables a collider makes Unregister erase
    // from enters_, which must not change the list being walked.
    enters.swap(enters_);
    for (const Overlap& o : enters) {
        // An earlier enter may have switched either side off.
        if (!o.trigger->world_ || !o.other->world_) continue;
        // Copied because a handler may add components to the object, which would disturb a loop
        // over its own list.
        std::vector<Component*> targets;
        for (const auto& comp : o.trigger->gameObject().components()) targets.push_back(comp.get());
        for (Component* target : targets)
            if (target->isActiveAndEnabled() && o.other->world_) target->OnTriggerEnter(*o.other);
    }
}

bool PhysicsWorld::Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance,
                           LayerMask mask, bool hitTriggers) {
    // Objects moved or reshaped since the last step are brought up to date first, so the ray meets
    // them where they are now.
    Sync();
    const Vec3 dir = Normalized(direction);
    if (maxDistance <= 0 || dir.Length() == 0) return false;
    const btVector3 from = ToBt(origin);
    const btVector3 to = ToBt(origin + dir * maxDistance);
    LayerRayCallback cb(from, to, mask, hitTriggers);
    world_->rayTest(from, to, cb);
    // A miss returns before hit is written, so the caller's old values stay in it.
    if (!cb.hasHit()) return false;
    hit.collider = ColliderOf(cb.m_collisionObject, cb.part);
    hit.rigidbody = hit.collider ? hit.collider->attachedRigidbody() : nullptr;
    hit.point = FromBt(cb.m_hitPointWorld);
    hit.normal = Normalized(FromBt(cb.m_hitNormalWorld));
    // The fraction runs from 0 at the origin to 1 at the far end: 0.25 with a maxDistance of 40
    // gives 10. The direction was normalised, so its length does not affect the result.
    hit.distance = cb.m_closestHitFraction * maxDistance;
    return hit.collider != nullptr;
}

GameObject* RaycastHit::gameObject() const {
    return collider ? &collider->gameObject() : nullptr;
}

}  // namespace sky

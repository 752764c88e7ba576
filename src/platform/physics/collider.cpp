// The collider base: joining and leaving the world, and noticing moved objects and new settings.
#include "platform/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "platform/physics/physics_world.h"

namespace sky {

namespace {
// Ties a collider to the current physics world: enabling registers it, disabling or destroying
// unregisters it, and a transform notification queues it for the next sync. PoseWatch then tells
// whether the chain of local poses really differs, and a global counter tells the world that some
// shape setting was written.
std::uint64_t gShapeSettingWrites = 0;
}  // namespace

std::uint64_t ShapeSettingWrites() {
    return gShapeSettingWrites;
}

void CountShapeSettingWrite() {
    ++gShapeSettingWrites;
}

BuiltShape::BuiltShape() = default;
BuiltShape::BuiltShape(BuiltShape&&) noexcept = default;
BuiltShape& BuiltShape::operator=(BuiltShape&&) noexcept = default;
BuiltShape::~BuiltShape() {
    // The shape points into the mesh storage, so it goes first.
    shape.reset();
    mesh.reset();
}

bool PoseWatch::Changed(const Transform& t) const {
    std::size_t i = 0;
    for (const Transform* cur = &t; cur; cur = cur->parent(), ++i) {
        if (i >= links_.size()) return true;
        const Link& l = links_[i];
        if (l.transform != cur || !(l.position == cur->localPosition()) ||
            !(l.rotation == cur->localRotation()) || !(l.scale == cur->localScale()))
            return true;
    }
    // The links matched so far; a chain now shorter than the record means the topmost parents are
    // gone.
    return i != links_.size();
}

void PoseWatch::Record(const Transform& t) {
    links_.clear();
    for (const Transform* cur = &t; cur; cur = cur->parent())
        links_.push_back({cur, cur->localPosition(), cur->localRotation(), cur->localScale()});
}

Collider::Collider() = default;

Collider::~Collider() {
    if (world_) world_->Unregister(*this);
}

void Collider::OnEnable() {
    // The world_ test skips a collider already registered, which Register asserts against. With no
    // current world it stays out.
    if (PhysicsWorld* w = PhysicsWorld::Current(); w && !world_) w->Register(*this);
}

void Collider::OnDisable() {
    if (world_) world_->Unregister(*this);
}

void Collider::Listener::PoseMayHaveChanged() {
    if (collider.world_) collider.world_->Queue(collider);
}

}  // namespace sky

// World-space pose through the parent chain.
#include "platform/core/transform.h"

#include "platform/core/object.h"

namespace sky {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

// Nothing is cached: the parent's TransformPoint asks for its own position in turn, up to the
// root, so the cost grows with depth.
Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    // The parent's rotation stands on the left, so the local one is applied first.
    return p ? p->rotation() * localRotation_ : localRotation_;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    // A product per axis that ignores rotations, so it is not exact for a rotated child under an
    // unevenly scaled parent.
    return p ? p->lossyScale() * localScale_ : localScale_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

void Transform::SetRotation(Quat world) {
    const Transform* p = parent();
    SetLocalRotation(p ? p->rotation().Inverse() * world : world);
}

// Scales, then rotates, then moves: with scale 2, no rotation and position (10, 0, 0), the point
// (1, 0, 0) lands on (12, 0, 0).
Vec3 Transform::TransformPoint(Vec3 local) const {
    return position() + rotation() * (local * lossyScale());
}

// Undoes the steps of TransformPoint in reverse order. An axis with zero scale cannot be undone
// and gives 0.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Vec3 s = lossyScale();
    const Vec3 v = rotation().Inverse() * (world - position());
    return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}

void Transform::LookAt(Vec3 worldTarget) {
    SetRotation(Quat::LookRotation(worldTarget - position()));
}

// The list runs through the listener's own next_, so a listener can be in only one transform's
// list at a time.
void Transform::AddListener(PoseListener& listener) {
    listener.next_ = listeners_;
    listeners_ = &listener;
    CountListeners(1);
}

void Transform::RemoveListener(PoseListener& listener) {
    // Walking the links rather than the nodes lets the head be unlinked like any other entry. A
    // listener not in the list changes neither the list nor the counts.
    for (PoseListener** link = &listeners_; *link; link = &(*link)->next_) {
        if (*link != &listener) continue;
        *link = listener.next_;
        listener.next_ = nullptr;
        CountListeners(-1);
        return;
    }
}

void Transform::CountListeners(int delta) {
    for (Transform* t = this; t; t = t->parent()) t->listenersBelow_ += delta;
}

void Transform::NotifyMoved() {
    // A listener may add or remove others on the way; the next one is read before the call.
    for (PoseListener* l = listeners_; l;) {
        PoseListener* next = l->next_;
        l->PoseMayHaveChanged();
        l = next;
    }
    // Moved() checks each child's count first, so branches without listeners are not entered.
    for (GameObject* child : owner_.children()) child->transform().Moved();
}

}  // namespace sky

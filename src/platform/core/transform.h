// Where an object stands: local position, rotation and scale under its parent.
#pragma once

#include "platform/core/math.h"

namespace sky {

class GameObject;
class Transform;

// Told when the world pose of the transform it watches may have changed: its own local pose, an
// ancestor's, or its place in the tree. Systems that mirror poses use it to update only what moved.
class PoseListener {
  public:
    virtual void PoseMayHaveChanged() = 0;

  protected:
    PoseListener() = default;
    ~PoseListener() = default;
    PoseListener(const PoseListener&) = delete;
    PoseListener& operator=(const PoseListener&) = delete;

  private:
    friend class Transform;
    PoseListener* next_ = nullptr;
};

// +y is up, +z forward, +x right; rotations are unit quaternions.
class Transform {
  public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    Vec3 localPosition() const { return localPosition_; }
    Quat localRotation() const { return localRotation_; }
    Vec3 localScale() const { return localScale_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        Moved();
    }
    void SetLocalRotation(Quat q) {
        localRotation_ = q;
        Moved();
    }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        Moved();
    }
    Vec3 localEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vec3 e) { SetLocalRotation(Quat::Euler(e)); }

    // World space, through the parent chain.
    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(Vec3 world);
    void SetRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }

    Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    void Rotate(Vec3 eulerDegrees) { SetLocalRotation(localRotation_ * Quat::Euler(eulerDegrees)); }
    void LookAt(Vec3 worldTarget);

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    // A listener hears of every change to this transform's world pose until it is removed; it
    // must be removed before the object goes, while the tree above it is still whole.
    void AddListener(PoseListener& listener);
    void RemoveListener(PoseListener& listener);

  private:
    friend class GameObject;

    // Tells the listeners at and below this transform that their pose may have changed.
    void Moved() {
        if (listenersBelow_ > 0) NotifyMoved();
    }
    void NotifyMoved();
    // Adds delta to the listener count of this transform and every ancestor.
    void CountListeners(int delta);

    GameObject& owner_;
    PoseListener* listeners_ = nullptr;
    int listenersBelow_ = 0;  // listeners on this transform and its descendants
    Vec3 localPosition_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
};

}  // namespace sky

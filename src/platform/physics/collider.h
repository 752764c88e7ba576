// The base of every collider: a shape on an object, solid or a trigger volume.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/object.h"

class btCollisionObject;
class btCollisionShape;
class btStridingMeshInterface;

namespace sky {

class PhysicsWorld;
class Rigidbody;

// A built Bullet shape with the storage it points into.
struct BuiltShape {
    BuiltShape();
    BuiltShape(BuiltShape&&) noexcept;
    BuiltShape& operator=(BuiltShape&&) noexcept;
    ~BuiltShape();

    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btStridingMeshInterface> mesh;
    Vec3 offset{};  // shape centre in the object's frame, already scaled
};

// What a shape was built from; a change means a rebuild.
struct ShapeKey {
    std::array<float, 9> values{};
    std::uint64_t version = 0;
    bool trigger = false;
    friend bool operator==(const ShapeKey&, const ShapeKey&) = default;
};

// The chain of local poses an object's world pose was computed from, to notice a move cheaply.
class PoseWatch {
  public:
    // True when some local pose, scale or parent on the chain differs from the recorded one.
    bool Changed(const Transform& t) const;
    void Record(const Transform& t);

  private:
    struct Link {
        const Transform* transform;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    std::vector<Link> links_;
};

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // Trigger volumes report entering colliders instead of pushing them.
    bool isTrigger = false;

    // The body this collider is part of, or null for a static collider or a trigger volume.
    Rigidbody* attachedRigidbody() const { return attached_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    // The shape at the object's world scale; dynamic bodies need convex shapes.
    virtual BuiltShape BuildShape(Vec3 scale, bool dynamic) const = 0;
    virtual ShapeKey Key(Vec3 scale) const = 0;

  private:
    friend class PhysicsWorld;
    friend class Rigidbody;

    PhysicsWorld* world_ = nullptr;
    std::uint64_t order_ = 0;
    Rigidbody* attached_ = nullptr;
    int childIndex_ = -1;  // place in the attached body's compound shape

    // A static collider's or trigger volume's own object in the world.
    std::unique_ptr<btCollisionObject> object_;
    BuiltShape built_;
    ShapeKey builtKey_;
    bool inWorld_ = false;
    PoseWatch pose_;
    Vec3 scale_{1, 1, 1};  // world scale when the pose was last read
};

}  // namespace sky

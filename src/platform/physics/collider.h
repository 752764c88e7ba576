// The base of every collider: a shape on an object, solid or a trigger volume.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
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

// Every write to a collider's shape settings counts here, so that the world sees a change without
// looking at every collider on every step.
std::uint64_t ShapeSettingWrites();
void CountShapeSettingWrite();

// A collider field that decides its shape: reads as the value, and counts every write.
template <class T>
class ShapeSetting {
  public:
    ShapeSetting(T value = {}) : value_(value) {}
    ShapeSetting(const ShapeSetting&) = delete;
    ShapeSetting& operator=(const ShapeSetting& other) { return *this = other.value_; }
    ShapeSetting& operator=(const T& value) {
        value_ = value;
        CountShapeSettingWrite();
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }

  private:
    T value_;
};

// The description-table entry of a shape setting: written through it, so that a write counts.
template <class Class, class T, class Owner>
FieldInfo DescribeShapeSetting(std::string name, ShapeSetting<T> Owner::*member) {
    static_assert(std::is_base_of_v<Owner, Class>);
    return {std::move(name), false,
            [member](const Component* c) {
                return describe_detail::ToValue((static_cast<const Class*>(c)->*member).get());
            },
            [member](Component* c, const Value& v) {
                T value{};
                if (!describe_detail::FromValue(v, value)) return false;
                static_cast<Class*>(c)->*member = value;
                return true;
            }};
}

class Collider : public Component {
  public:
    Collider();
    ~Collider() override;

    // Trigger volumes report entering colliders instead of pushing them.
    ShapeSetting<bool> isTrigger = false;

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

    // A member rather than a base, so that type tests on components stay single-inheritance.
    struct Listener : PoseListener {
        explicit Listener(Collider& c) : collider(c) {}
        void PoseMayHaveChanged() override;
        Collider& collider;
    };
    Listener listener_{*this};

    PhysicsWorld* world_ = nullptr;
    bool queued_ = false;  // waits in the world's list of colliders to bring up to date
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

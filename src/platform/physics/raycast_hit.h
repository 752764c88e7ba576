// What a ray cast found: the collider, its object, the point, the surface normal and the distance.
#pragma once

#include <cstdint>

#include "platform/core/math.h"

namespace sky {

class Collider;
class GameObject;
class Rigidbody;

// Bit i stands for layer i of GameObject::layer.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xffffffffu;
inline constexpr LayerMask LayerBit(int layer) {
    return LayerMask{1} << layer;
}

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the body the collider belongs to, if any
    Vec3 point{};
    Vec3 normal{};
    float distance = 0;

    GameObject* gameObject() const;
};

}  // namespace sky

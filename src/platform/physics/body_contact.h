// Where a simulated body touched the fixed world during a frame's steps: which collider, where,
// how hard and how fast it slid.
#pragma once

#include "platform/core/math.h"

namespace sky {

class Collider;
class Rigidbody;

struct BodyContact {
    Rigidbody* body = nullptr;  // the simulated body
    Collider* part = nullptr;   // the body's collider that touched
    Collider* other = nullptr;  // a static collider or a part of a kinematic body
    Vec3 point{};               // on the other's surface, at the hardest push of the frame
    Vec3 normal{};              // from the other towards the body
    float impulse = 0;          // summed over the frame's contact points and steps, N s
    Vec3 velocity{};            // the body's velocity at the point, relative to the other
};

}  // namespace sky

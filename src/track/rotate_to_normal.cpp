// RotateToNormal: one 1000-unit ray down per frame; aligns up to the hit normal while in the air.
#include "track/rotate_to_normal.h"

#include <algorithm>
#include <cmath>

#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics_world.h"

namespace sky {
namespace {

// The shortest turn that takes direction a onto direction b.
Quat FromTo(Vec3 a, Vec3 b) {
    a = Normalized(a);
    b = Normalized(b);
    const float d = std::clamp(Dot(a, b), -1.0f, 1.0f);
    // Directions within about 0.08 degrees count as equal, because their cross product is too
    // short to give a reliable axis.
    if (d > 0.999999f) return Quat{};
    Vec3 axis = Cross(a, b);
    // Near-equal directions have already returned, so a vanishing cross product means opposite
    // ones. A half turn works about any perpendicular axis; x serves as the helper unless a lies
    // close to x, where that product would vanish too.
    if (axis.Length() < 1e-6f)
        axis = std::abs(a.x) < 0.9f ? Cross(a, {1, 0, 0}) : Cross(a, {0, 0, 1});
    return Quat::AngleAxis(std::acos(d) * 180.0f / 3.14159265358979f, Normalized(axis));
}

}  // namespace

RotateToNormal* RotateToNormal::instance = nullptr;

void RotateToNormal::Awake() {
    instance = this;
}

void RotateToNormal::Update() {
    PhysicsWorld* world = PhysicsWorld::Current();
    // Starting one unit up keeps the ray from beginning on or just under a surface that the object
    // rests on.
    const Vec3 origin = transform().position() + Vec3{0, 1, 0};
    RaycastHit hit;
    if (!world ||
        !world->Raycast(origin, {0, -1, 0}, hit, 1000, static_cast<LayerMask>(layerMask))) {
        Object = nullptr;
        return;
    }
    DevLog::Write("Yes");
    Object = hit.gameObject();
    // The object below is recorded on the ground as well; the alignment alone waits for inAir.
    if (!context->levelManager->inAir) return;
    const Vec3 u = transform().up();
    // At 60 frames a second this covers about 0.13 of the gap per frame; a frame of 0.125 s or
    // more goes straight to the normal, and the clamp prevents overshoot. The blend is not unit
    // length, which FromTo corrects.
    const Vec3 up = u + (hit.normal - u) * std::clamp(Time::deltaTime() * 8, 0.0f, 1.0f);
    transform().SetRotation(FromTo({0, 1, 0}, up));
    transform().Rotate({0, transform().eulerAngles().y, 0});
}

const ClassInfo& RotateToNormal::StaticInfo() {
    static const ClassInfo info = Describe<RotateToNormal>("RotateToNormal")
                                      .Static("instance", &RotateToNormal::instance)
                                      .Field("Object", &RotateToNormal::Object)
                                      .Field("layerMask", &RotateToNormal::layerMask)
                                      .Field("context", &RotateToNormal::context);
    return info;
}

}  // namespace sky

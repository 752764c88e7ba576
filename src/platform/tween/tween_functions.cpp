// The tween functions: fill a fresh record on the current manager.
#include "platform/tween/tween_functions.h"

#include <cassert>

#include "platform/core/object.h"
#include "platform/tween/tween_manager.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

// A current manager is a precondition of each tween function. The assert checks it only in builds
// that keep asserts.
TweenManager& Manager() {
    TweenManager* m = TweenManager::Current();
    assert(m && "tweens need a TweenManager: the runtime creates one with the engine");
    return *m;
}

TweenRecord& RecordOf(Tween& t) {
    // Create always hands back a live record.
    return *TweenManager::RecordFor(t);
}

// Copies n values into the record: 1 for alpha and fill, 2 for anchored positions, 3 for vectors
// and 4 for rotations. The target's present value is not read here; that is left to CaptureStart.
// The kind must match the type behind target, since the pointer loses its type on the way.
Tween Make(TweenKind kind, void* target, GameObject& owner, float duration, const float* to, int n,
           std::uint8_t axes = 0b111) {
    Tween t = Manager().Create(kind, target, &owner, duration);
    TweenRecord& r = RecordOf(t);
    for (int i = 0; i < n; ++i) r.to[i] = to[i];
    r.axes = axes;
    return t;
}

Tween Vec3Tween(TweenKind kind, Transform& target, Vec3 to, float duration,
                std::uint8_t axes = 0b111) {
    const float v[3] = {to.x, to.y, to.z};
    return Make(kind, &target, target.gameObject(), duration, v, 3, axes);
}

Tween QuatTween(TweenKind kind, Transform& target, Quat to, float duration) {
    // This order must match the one Q reads back in tween_apply.cpp. The array may be local
    // because Make copies it.
    const float v[4] = {to.x, to.y, to.z, to.w};
    return Make(kind, &target, target.gameObject(), duration, v, 4);
}

// Leaves the record's end value alone, since a shake returns to its start. The settings are
// copied, so the caller's object need not outlive the call.
Tween Shake(TweenKind kind, void* target, GameObject& owner, float duration,
            const ShakeSettings& s) {
    Tween t = Manager().Create(kind, target, &owner, duration);
    TweenRecord& r = RecordOf(t);
    r.shake.strength[0] = s.strength.x;
    r.shake.strength[1] = s.strength.y;
    r.shake.strength[2] = s.strength.z;
    r.shake.vibrato = s.vibrato;
    r.shake.randomness = s.randomness;
    r.shake.snapping = s.snapping;
    r.shake.fadeOut = s.fadeOut;
    // Each shake takes its own seed from the manager, and that seed then fixes its whole path.
    r.shake.seed = Manager().NextShakeSeed();
    return t;
}

}  // namespace

Tween TweenPosition(Transform& target, Vec3 to, float duration) {
    return Vec3Tween(TweenKind::Position, target, to, duration);
}

Tween TweenLocalPosition(Transform& target, Vec3 to, float duration) {
    return Vec3Tween(TweenKind::LocalPosition, target, to, duration);
}

Tween TweenLocalPositionX(Transform& target, float to, float duration) {
    // The zeros for y and z are placeholders: the mask 0b001 keeps them from being written, so
    // those axes stay live.
    return Vec3Tween(TweenKind::LocalPosition, target, {to, 0, 0}, duration, 0b001);
}

Tween TweenLocalPositionY(Transform& target, float to, float duration) {
    return Vec3Tween(TweenKind::LocalPosition, target, {0, to, 0}, duration, 0b010);
}

Tween TweenAnchoredPosition(RectTransform& target, Vec2 to, float duration) {
    const float v[2] = {to.x, to.y};
    // The mask 0b011 covers both axes an anchored position has.
    return Make(TweenKind::AnchoredPosition, &target, target.gameObject(), duration, v, 2, 0b011);
}

Tween TweenRotation(Transform& target, Vec3 toEulerDegrees, float duration) {
    // The angles become a single orientation here, so whole turns are lost: 370 degrees ends the
    // same way as 10.
    return QuatTween(TweenKind::Rotation, target, Quat::Euler(toEulerDegrees), duration);
}

Tween TweenRotationQuat(Transform& target, Quat to, float duration) {
    return QuatTween(TweenKind::Rotation, target, to, duration);
}

Tween TweenLocalRotation(Transform& target, Vec3 toEulerDegrees, float duration) {
    return QuatTween(TweenKind::LocalRotation, target, Quat::Euler(toEulerDegrees), duration);
}

Tween TweenScale(Transform& target, Vec3 to, float duration) {
    return Vec3Tween(TweenKind::Scale, target, to, duration);
}

Tween TweenScale(Transform& target, float to, float duration) {
    return TweenScale(target, Vec3{to, to, to}, duration);
}

Tween TweenAlpha(Graphic& target, float to, float duration) {
    // The address of the parameter is enough, as Make copies the value before returning.
    return Make(TweenKind::Alpha, &target, target.gameObject(), duration, &to, 1);
}

Tween TweenFillAmount(Image& target, float to, float duration) {
    return Make(TweenKind::FillAmount, &target, target.gameObject(), duration, &to, 1);
}

Tween ShakePosition(Transform& target, float duration, const ShakeSettings& settings) {
    return Shake(TweenKind::ShakePosition, &target, target.gameObject(), duration, settings);
}

Tween ShakeAnchoredPosition(RectTransform& target, float duration, const ShakeSettings& settings) {
    // The strength along z has no effect here, because only x and y of the offset reach the
    // anchored position.
    return Shake(TweenKind::ShakeAnchoredPosition, &target, target.gameObject(), duration,
                 settings);
}

Sequence NewSequence() {
    return Manager().CreateSequence();
}

}  // namespace sky

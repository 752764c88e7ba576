// What game code calls: start a tween of one property of one target on the current manager.
#pragma once

#include <cstdint>

#include "platform/core/math.h"
#include "platform/tween/tween_handle.h"

namespace sky {

class Graphic;
class Image;
class RectTransform;
class Transform;

// Each tween runs from the target's value when it starts (its first step, after any delay) to
// `to` over `duration` seconds of game time, with the default ease (out-quad) unless told.
// A duration of 0 ends on the first step.
Tween TweenPosition(Transform& target, Vec3 to, float duration);
Tween TweenLocalPosition(Transform& target, Vec3 to, float duration);
// One axis alone; the others keep whatever they hold while the tween runs.
Tween TweenLocalPositionX(Transform& target, float to, float duration);
Tween TweenLocalPositionY(Transform& target, float to, float duration);
Tween TweenAnchoredPosition(RectTransform& target, Vec2 to, float duration);

// Rotations turn the shortest way to the target orientation (Euler angles in degrees; the
// quaternion forms are named apart so that a braced {x, y, z} always means angles).
Tween TweenRotation(Transform& target, Vec3 toEulerDegrees, float duration);
Tween TweenRotationQuat(Transform& target, Quat to, float duration);
Tween TweenLocalRotation(Transform& target, Vec3 toEulerDegrees, float duration);

// Local scale.
Tween TweenScale(Transform& target, Vec3 to, float duration);
Tween TweenScale(Transform& target, float to, float duration);

Tween TweenAlpha(Graphic& target, float to, float duration);
Tween TweenFillAmount(Image& target, float to, float duration);

struct ShakeSettings {
    // Largest offset on each axis.
    Vec3 strength{1, 1, 1};
    // Swings a second.
    int vibrato = 10;
    // Degrees by which each swing may turn away from straight back.
    float randomness = 90;
    // Offsets rounded to whole units.
    bool snapping = false;
    // Swings shrink to nothing by the end.
    bool fadeOut = true;
};

// Shakes the world position about where it stands at the start and ends back exactly there. The
// swings come from the manager's shake seed, so a run repeats; the ease does not apply.
Tween ShakePosition(Transform& target, float duration, const ShakeSettings& settings = {});
// The same for a UI rectangle's anchored position (x and y of the strength).
Tween ShakeAnchoredPosition(RectTransform& target, float duration,
                            const ShakeSettings& settings = {});

// An empty sequence to fill with Append, Join, AppendInterval and AppendCallback.
Sequence NewSequence();

}  // namespace sky

// Property reads and writes for each tween kind.
#include "platform/tween/tween_apply.h"

#include "platform/core/transform.h"
#include "platform/tween/shake.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {
namespace {

Vec3 V3(const float* v) {
    return {v[0], v[1], v[2]};
}
Vec2 V2(const float* v) {
    return {v[0], v[1]};
}
// The order is x, y, z, w, the same as in Store and in the array QuatTween fills.
Quat Q(const float* v) {
    return {v[0], v[1], v[2], v[3]};
}
void Store(float* out, Vec3 v) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}
void Store(float* out, Vec2 v) {
    out[0] = v.x;
    out[1] = v.y;
}
void Store(float* out, Quat q) {
    out[0] = q.x;
    out[1] = q.y;
    out[2] = q.z;
    out[3] = q.w;
}

// Keeps the live value on axes the tween does not own (a tween of x alone leaves y and z).
Vec3 Masked(Vec3 live, Vec3 value, std::uint8_t axes) {
    // Bit 1 is x, bit 2 is y and bit 4 is z. With axes 0b010, a live (5, 6, 7) and a value (0, 9,
    // 0) give (5, 9, 7).
    return {axes & 1 ? value.x : live.x, axes & 2 ? value.y : live.y, axes & 4 ? value.z : live.z};
}
Vec2 Masked(Vec2 live, Vec2 value, std::uint8_t axes) {
    return {axes & 1 ? value.x : live.x, axes & 2 ? value.y : live.y};
}

// The target is an untyped pointer and only the kind tells what it points to. The cast must name
// the very type the tween function stored, as a void pointer gets no adjustment between base and
// derived classes. Call this for Transform kinds only, and R for the anchored ones.
Transform& T(TweenRecord& r) {
    return *static_cast<Transform*>(r.target);
}
RectTransform& R(TweenRecord& r) {
    return *static_cast<RectTransform*>(r.target);
}

}  // namespace

// Fills only the slots its kind uses: one for alpha and fill, two for anchored positions, three
// for vectors and four for rotations.
void CaptureStart(TweenRecord& r) {
    switch (r.kind) {
        case TweenKind::Position:
        case TweenKind::ShakePosition:
            Store(r.start, T(r).position());
            break;
        case TweenKind::LocalPosition:
            Store(r.start, T(r).localPosition());
            break;
        case TweenKind::AnchoredPosition:
        case TweenKind::ShakeAnchoredPosition:
            Store(r.start, R(r).anchoredPosition);
            break;
        case TweenKind::Rotation:
            Store(r.start, T(r).rotation());
            break;
        case TweenKind::LocalRotation:
            Store(r.start, T(r).localRotation());
            break;
        case TweenKind::Scale:
            Store(r.start, T(r).localScale());
            break;
        case TweenKind::Alpha:
            // TweenAlpha stores a Graphic pointer, so the cast is to Graphic even when the object
            // is an Image.
            r.start[0] = static_cast<Graphic*>(r.target)->color.a;
            break;
        case TweenKind::FillAmount:
            r.start[0] = static_cast<Image*>(r.target)->fillAmount;
            break;
        case TweenKind::Sequence:
            break;
    }
    // An explicit start replaces what was just read. All four slots are copied whatever the kind;
    // ApplyValue reads only those it needs.
    if (r.hasFrom)
        for (int i = 0; i < 4; ++i) r.start[i] = r.from[i];
}

void ApplyValue(TweenRecord& r, float k, float progress) {
    switch (r.kind) {
        case TweenKind::Position: {
            const Vec3 v = Lerp(V3(r.start), V3(r.to), k);
            // The live position is read back only for a partial mask. This lets a tween of x and
            // another of y run on one target without undoing each other.
            T(r).SetPosition(r.axes == 0b111 ? v : Masked(T(r).position(), v, r.axes));
            break;
        }
        case TweenKind::LocalPosition: {
            const Vec3 v = Lerp(V3(r.start), V3(r.to), k);
            T(r).SetLocalPosition(r.axes == 0b111 ? v : Masked(T(r).localPosition(), v, r.axes));
            break;
        }
        case TweenKind::AnchoredPosition: {
            // The share is not clamped here, so a back ease can pass the end: from 10 to 20 with k
            // = 1.1 gives 21.
            const Vec2 v = V2(r.start) + (V2(r.to) - V2(r.start)) * k;
            R(r).anchoredPosition = Masked(R(r).anchoredPosition, v, r.axes);
            break;
        }
        case TweenKind::Rotation:
            T(r).SetRotation(Slerp(Q(r.start), Q(r.to), k));
            break;
        case TweenKind::LocalRotation:
            T(r).SetLocalRotation(Slerp(Q(r.start), Q(r.to), k));
            break;
        case TweenKind::Scale:
            // Scale ignores the axes mask and writes all three components.
            T(r).SetLocalScale(Lerp(V3(r.start), V3(r.to), k));
            break;
        case TweenKind::Alpha:
            static_cast<Graphic*>(r.target)->color.a = Lerp(r.start[0], r.to[0], k);
            break;
        case TweenKind::FillAmount:
            static_cast<Image*>(r.target)->fillAmount = Lerp(r.start[0], r.to[0], k);
            break;
        case TweenKind::ShakePosition:
            // The offset is added to the captured start and not to the live position, so
            // successive frames do not pile up. The ease share k plays no part.
            T(r).SetPosition(V3(r.start) + ShakeOffset(r.shake, r.duration, progress));
            break;
        case TweenKind::ShakeAnchoredPosition: {
            const Vec3 o = ShakeOffset(r.shake, r.duration, progress);
            // Only x and y of the offset are used, as an anchored position has no depth.
            R(r).anchoredPosition = V2(r.start) + Vec2{o.x, o.y};
            break;
        }
        case TweenKind::Sequence:
            break;
    }
}

// Writes the stored target directly, without interpolation, so no rounding error remains. Partial
// masks still leave the other axes at their live values.
void ApplyEnd(TweenRecord& r) {
    switch (r.kind) {
        case TweenKind::Position:
            T(r).SetPosition(Masked(T(r).position(), V3(r.to), r.axes));
            break;
        case TweenKind::LocalPosition:
            T(r).SetLocalPosition(Masked(T(r).localPosition(), V3(r.to), r.axes));
            break;
        case TweenKind::AnchoredPosition:
            R(r).anchoredPosition = Masked(R(r).anchoredPosition, V2(r.to), r.axes);
            break;
        case TweenKind::Rotation:
            T(r).SetRotation(Q(r.to));
            break;
        case TweenKind::LocalRotation:
            T(r).SetLocalRotation(Q(r.to));
            break;
        case TweenKind::Scale:
            T(r).SetLocalScale(V3(r.to));
            break;
        case TweenKind::Alpha:
            static_cast<Graphic*>(r.target)->color.a = r.to[0];
            break;
        case TweenKind::FillAmount:
            static_cast<Image*>(r.target)->fillAmount = r.to[0];
            break;
        case TweenKind::ShakePosition:
            // A shake has no destination; it ends where it began.
            T(r).SetPosition(V3(r.start));
            break;
        case TweenKind::ShakeAnchoredPosition:
            R(r).anchoredPosition = V2(r.start);
            break;
        // A sequence has no property of its own to write.
        case TweenKind::Sequence:
            break;
    }
}

}  // namespace sky

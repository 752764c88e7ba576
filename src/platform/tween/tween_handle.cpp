// Tween and sequence handles: each call looks its tween up and does nothing once it is gone.
#include "platform/tween/tween_handle.h"

#include <algorithm>

#include "platform/tween/tween_manager.h"

namespace sky {

// Each handle call passes through this lookup, which yields a record only while the manager is
// current, the slot's generation matches and the tween is live. Setters then write straight into
// the record, while ending a tween and adopting a child are left to the manager. Sequence calls
// build a timeline from two record fields: duration, where the next appended item goes, and
// lastStart, where a joined one goes.
TweenRecord* Tween::Record() const {
    // A handle from a manager that has since gone (a finished test, a closed app) finds nothing.
    if (!manager_ || manager_ != TweenManager::Current()) return nullptr;
    TweenRecord* r = manager_->Find(slot_, generation_);
    // An ended tween keeps its generation until the manager's sweep frees the slot, so the state
    // must be checked too.
    return r && r->state == TweenState::Live ? r : nullptr;
}

Tween& Tween::SetEase(Ease ease) {
    if (TweenRecord* r = Record()) r->ease = ease;
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    TweenRecord* r = Record();
    // Adopt has already worked out the child's length from its delay, so a later change would no
    // longer fit the timeline.
    if (r && !r->started && r->parent == TweenRecord::kNoSlot) r->delay = std::max(seconds, 0.0f);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (TweenRecord* r = Record()) r->unscaled = unscaled;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (TweenRecord* r = Record()) r->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::From(float value) {
    return From(Vec3{value, value, value});
}

Tween& Tween::From(Vec2 value) {
    return From(Vec3{value.x, value.y, 0});
}

Tween& Tween::From(Vec3 value) {
    TweenRecord* r = Record();
    if (!r || r->started) return *this;
    r->hasFrom = true;
    r->from[0] = value.x;
    r->from[1] = value.y;
    r->from[2] = value.z;
    return *this;
}

void Tween::Kill(bool complete) {
    if (!Record()) return;
    if (complete)
        manager_->ForceComplete(slot_);
    else
        manager_->Kill(slot_);
}

bool Tween::IsActive() const {
    return Record() != nullptr;
}

float Tween::totalDuration() const {
    if (!manager_ || manager_ != TweenManager::Current()) return 0;
    const TweenRecord* r = Record();
    return r ? r->delay + r->duration : 0;
}

Sequence& Sequence::Append(Tween tween) {
    if (Record()) manager_->Adopt(slot_, tween, false);
    return *this;
}

Sequence& Sequence::Join(Tween tween) {
    if (Record()) manager_->Adopt(slot_, tween, true);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenRecord* r = Record()) {
        // With 1 s already queued, an interval of 0.5 sets lastStart to 1 and duration to 1.5:
        // Join then starts at 1, Append at 1.5.
        r->lastStart = r->duration;
        r->duration += std::max(seconds, 0.0f);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (TweenRecord* r = Record()) {
        // A callback takes no time, so duration stays and the next appended tween starts at the
        // same moment.
        r->items.push_back({TweenRecord::kNoSlot, 0, r->duration, std::move(callback)});
        r->lastStart = r->duration;
    }
    return *this;
}

}  // namespace sky

// Tween storage, the per-frame step, sequences' timelines, completion and kills.
#include "platform/tween/tween_manager.h"

#include <algorithm>
#include <cassert>
#include <utility>

#include "platform/core/time.h"
#include "platform/tween/tween_apply.h"

namespace sky {
namespace {

TweenManager* gCurrent = nullptr;

// Frame lengths are sums of fractions that do not add up exactly: a tween within this of its end
// counts as ended, so a 0.5 s tween at 60 frames a second ends on frame 30, not 31.
constexpr double kEndSlack = 1e-6;

// Generations run on across managers, so a handle kept from an earlier manager (an earlier
// test, an earlier engine) can never match a slot of the current one. 0 marks a free slot.
std::uint32_t gGeneration = 0;

std::uint32_t NextGeneration() {
    if (++gGeneration == 0) ++gGeneration;
    return gGeneration;
}

}  // namespace

TweenManager::TweenManager() {
    gCurrent = this;
    Engine::Get().AddSystem(this);
    // Enough for a busy menu without growing mid-scene.
    slots_.reserve(256);
    live_.reserve(256);
}

TweenManager::~TweenManager() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (gCurrent == this) gCurrent = nullptr;
}

TweenManager* TweenManager::Current() {
    return gCurrent;
}

std::uint32_t TweenManager::Allocate() {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    TweenRecord& r = slots_[slot];
    std::vector<SequenceItem> items = std::move(r.items);
    items.clear();
    r = TweenRecord{};
    r.generation = NextGeneration();
    r.items = std::move(items);
    r.state = TweenState::Live;
    return slot;
}

void TweenManager::Free(std::uint32_t slot) {
    TweenRecord& r = slots_[slot];
    for (const SequenceItem& item : r.items)
        if (item.slot != TweenRecord::kNoSlot) Free(item.slot);
    TweenRecord& again = slots_[slot];
    again.generation = 0;
    again.state = TweenState::Killed;
    again.onComplete = nullptr;
    again.items.clear();
    again.target = nullptr;
    again.owner = nullptr;
    free_.push_back(slot);
}

TweenRecord* TweenManager::Find(std::uint32_t slot, std::uint32_t generation) {
    if (generation == 0 || slot >= slots_.size() || slots_[slot].generation != generation)
        return nullptr;
    return &slots_[slot];
}

TweenRecord* TweenManager::RecordFor(const Tween& tween) {
    return tween.Record();
}

Tween TweenManager::Create(TweenKind kind, void* target, GameObject* owner, float duration) {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = slots_[slot];
    r.kind = kind;
    r.target = target;
    r.owner = owner;
    r.duration = std::max(duration, 0.0f);
    if (kind == TweenKind::ShakePosition || kind == TweenKind::ShakeAnchoredPosition)
        r.ease = Ease::Linear;
    live_.push_back(slot);
    return Tween(this, slot, r.generation);
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t slot = Allocate();
    TweenRecord& r = slots_[slot];
    r.kind = TweenKind::Sequence;
    r.ease = Ease::Linear;
    live_.push_back(slot);
    return Sequence(this, slot, r.generation);
}

void TweenManager::AdvanceTweens() {
    const double scaled = Time::deltaTime();
    const double real = Time::unscaledDeltaTime();
    // Tweens made by callbacks during this pass take their first step next frame.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t slot = live_[i];
        const TweenRecord& r = slots_[slot];
        if (r.state != TweenState::Live || r.parent != TweenRecord::kNoSlot) continue;
        Update(slot, r.elapsed + (r.unscaled ? real : scaled));
    }
    std::erase_if(live_, [this](std::uint32_t slot) {
        const TweenRecord& r = slots_[slot];
        if (r.parent != TweenRecord::kNoSlot) return true;  // its sequence frees it
        if (r.state == TweenState::Live) return false;
        Free(slot);
        return true;
    });
}

bool TweenManager::Update(std::uint32_t slot, double elapsed) {
    TweenRecord& r = slots_[slot];
    if (r.state != TweenState::Live) return true;
    if (r.kind == TweenKind::Sequence) return UpdateSequence(slot, elapsed);
    r.elapsed = elapsed;
    const double active = elapsed - r.delay;
    if (active + kEndSlack < 0) return false;
    if (!r.started) {
        CaptureStart(r);
        r.started = true;
    }
    if (active + kEndSlack >= r.duration) {
        Finish(slot);
        return true;
    }
    // A start that falls on this frame within the slack starts exactly on the start value.
    const auto progress = active <= kEndSlack ? 0.0f : static_cast<float>(active / r.duration);
    ApplyValue(r, EvaluateEase(r.ease, progress), progress);
    return false;
}

bool TweenManager::UpdateSequence(std::uint32_t slot, double elapsed) {
    slots_[slot].elapsed = elapsed;
    const double local = elapsed - slots_[slot].delay;
    if (local + kEndSlack < 0) return false;
    slots_[slot].started = true;
    bool allDone = true;
    // Indexes, not references: callbacks may create tweens and grow the storage.
    for (std::size_t i = 0; i < slots_[slot].items.size(); ++i) {
        SequenceItem& item = slots_[slot].items[i];
        if (item.done) continue;
        if (local + kEndSlack < item.start) {
            allDone = false;
            continue;
        }
        if (item.slot == TweenRecord::kNoSlot) {
            item.done = true;
            std::function<void()> callback = std::move(item.callback);
            if (callback) callback();
            if (slots_[slot].state != TweenState::Live) return true;
            continue;
        }
        const std::uint32_t child = item.slot;
        const double childTime = local - item.start;
        const bool ended = Update(child, childTime);
        if (slots_[slot].state != TweenState::Live) return true;
        if (ended)
            slots_[slot].items[i].done = true;
        else
            allDone = false;
    }
    if (allDone && local + kEndSlack >= slots_[slot].duration) {
        Finish(slot);
        return true;
    }
    return false;
}

void TweenManager::Finish(std::uint32_t slot) {
    TweenRecord& r = slots_[slot];
    ApplyEnd(r);
    r.state = TweenState::Completed;
    std::function<void()> callback = std::move(r.onComplete);
    r.onComplete = nullptr;
    if (callback) callback();
}

void TweenManager::ForceComplete(std::uint32_t slot) {
    if (slots_[slot].state != TweenState::Live) return;
    if (slots_[slot].kind == TweenKind::Sequence) {
        // Every item still to come runs to its end in timeline order, callbacks included.
        for (std::size_t i = 0; i < slots_[slot].items.size(); ++i) {
            SequenceItem& item = slots_[slot].items[i];
            if (item.done) continue;
            item.done = true;
            if (item.slot == TweenRecord::kNoSlot) {
                std::function<void()> callback = std::move(item.callback);
                if (callback) callback();
            } else {
                ForceComplete(item.slot);
            }
            if (slots_[slot].state != TweenState::Live) return;
        }
    } else if (!slots_[slot].started) {
        CaptureStart(slots_[slot]);
        slots_[slot].started = true;
    }
    Finish(slot);
}

void TweenManager::Kill(std::uint32_t slot) {
    TweenRecord& r = slots_[slot];
    if (r.state != TweenState::Live) return;
    r.state = TweenState::Killed;
    r.onComplete = nullptr;
    for (std::size_t i = 0; i < slots_[slot].items.size(); ++i) {
        const std::uint32_t child = slots_[slot].items[i].slot;
        if (child != TweenRecord::kNoSlot) Kill(child);
    }
}

void TweenManager::Adopt(std::uint32_t sequence, Tween child, bool join) {
    TweenRecord* c = Find(child.slot_, child.generation_);
    TweenRecord& s = slots_[sequence];
    if (!c || child.manager_ != this || c->state != TweenState::Live) return;
    assert(child.slot_ != sequence && "a sequence cannot hold itself");
    assert(c->parent == TweenRecord::kNoSlot && !c->started &&
           "a tween joins a sequence before it has run and belongs to one sequence only");
    c->parent = sequence;
    const double length = static_cast<double>(c->delay) + c->duration;
    const double start = join ? s.lastStart : static_cast<double>(s.duration);
    // The child keeps its own delay inside its slot, so it runs from 0 on the sequence's clock.
    s.items.push_back({child.slot_, child.generation_, start, nullptr});
    s.lastStart = start;
    s.duration = std::max(s.duration, static_cast<float>(start + length));
}

std::size_t TweenManager::liveCount() const {
    return static_cast<std::size_t>(std::count_if(live_.begin(), live_.end(), [this](auto slot) {
        const TweenRecord& r = slots_[slot];
        return r.state == TweenState::Live && r.parent == TweenRecord::kNoSlot;
    }));
}

void TweenManager::ObjectDestroyed(GameObject& object) {
    for (std::uint32_t slot = 0; slot < slots_.size(); ++slot)
        if (slots_[slot].owner == &object) Kill(slot);
}

}  // namespace sky

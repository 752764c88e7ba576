// The engine system that owns and steps every live tween, once a frame in the tween phase.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/engine.h"
#include "platform/tween/tween_handle.h"
#include "platform/tween/tween_record.h"

namespace sky {

class TweenManager : public EngineSystem {
  public:
    // Joins the live engine and becomes the manager that the tween functions use.
    TweenManager();
    ~TweenManager() override;
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The most recently created manager still alive, or null.
    static TweenManager* Current();

    void AdvanceTweens() override;
    // Tweens of a destroyed object stop where they are, without their callbacks.
    void ObjectDestroyed(GameObject& object) override;

    // A fresh tween of the given kind; the functions in tween_functions.h fill it in.
    Tween Create(TweenKind kind, void* target, GameObject* owner, float duration);
    Sequence CreateSequence();
    // The live record behind a handle, or null once it is gone.
    static TweenRecord* RecordFor(const Tween& tween);
    // Seeds for shakes come from here, so that a run replays the same shakes.
    void SetShakeSeed(std::uint32_t seed) { nextSeed_ = seed; }
    std::uint32_t NextShakeSeed() { return nextSeed_++; }

    // Top-level tweens and sequences still running.
    std::size_t liveCount() const;

  private:
    friend class Tween;
    friend class Sequence;

    TweenRecord* Find(std::uint32_t slot, std::uint32_t generation);
    std::uint32_t Allocate();
    void Free(std::uint32_t slot);
    // Moves the tween to the given time on its own clock; true once it has ended.
    bool Update(std::uint32_t slot, double elapsed);
    bool UpdateSequence(std::uint32_t slot, double elapsed);
    void Finish(std::uint32_t slot);
    void ForceComplete(std::uint32_t slot);
    void Kill(std::uint32_t slot);
    void Adopt(std::uint32_t sequence, Tween child, bool join);

    std::vector<TweenRecord> slots_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> live_;
    std::uint32_t nextSeed_ = 1;
};

}  // namespace sky

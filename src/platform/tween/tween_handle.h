// Handles to running tweens and sequences: cheap values that stay safe after the tween ends.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/math.h"
#include "platform/tween/ease.h"

namespace sky {

class TweenManager;
struct TweenRecord;

// Every setter is a no-op on a handle whose tween has ended or was never made, so game code may
// keep a handle around and poke it later without checking.
class Tween {
  public:
    Tween() = default;

    Tween& SetEase(Ease ease);
    // Seconds to wait before starting; the start value is read when the wait is over. Set it
    // before the tween goes into a sequence: the sequence places it by its delay and duration.
    Tween& SetDelay(float seconds);
    // Real (unscaled) time instead of game time: keeps running at time scale 0.
    Tween& SetUnscaled(bool unscaled = true);
    // Runs once, when the tween reaches its end (by time or by Complete), never when killed.
    Tween& OnComplete(std::function<void()> callback);
    // Starts from this value instead of the target's value at the start.
    Tween& From(float value);
    Tween& From(Vec2 value);
    Tween& From(Vec3 value);

    // Stops where it is; with complete set, jumps to the end first and runs the callback.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }

    // Still running (waiting out its delay counts).
    bool IsActive() const;
    // Delay plus duration (for a sequence, its whole timeline); 0 once the tween has ended.
    float totalDuration() const;
    bool valid() const { return manager_ != nullptr; }

  protected:
    friend class TweenManager;
    Tween(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : manager_(manager), slot_(slot), generation_(generation) {}
    TweenRecord* Record() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t slot_ = 0;
    std::uint32_t generation_ = 0;
};

// A timeline of tweens: appended ones play one after another, a joined one alongside the one
// appended before it. Children run on the sequence's clock (its SetUnscaled decides).
// A sequence has no ease of its own: SetEase on it changes nothing.
class Sequence : public Tween {
  public:
    Sequence() = default;

    // Starts when everything already in the sequence has ended.
    Sequence& Append(Tween tween);
    // Starts together with the item appended last.
    Sequence& Join(Tween tween);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);

  private:
    friend class TweenManager;
    Sequence(TweenManager* manager, std::uint32_t slot, std::uint32_t generation)
        : Tween(manager, slot, generation) {}
};

}  // namespace sky

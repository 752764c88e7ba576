// The manager's stored form of one tween or sequence (internal to the tween library).
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/ease.h"

namespace sky {

class GameObject;

// What a tween writes; the manager switches on it each step instead of calling through a
// function object.
enum class TweenKind : std::uint8_t {
    Position,
    LocalPosition,
    AnchoredPosition,
    Rotation,
    LocalRotation,
    Scale,
    Alpha,
    FillAmount,
    ShakePosition,
    ShakeAnchoredPosition,
    Sequence,
};

enum class TweenState : std::uint8_t { Live, Completed, Killed };

struct ShakeParams {
    float strength[3] = {0, 0, 0};
    int vibrato = 10;
    float randomness = 90;
    std::uint32_t seed = 0;
    bool snapping = false;
    bool fadeOut = true;
    // The swing now under way and its two ends, so a frame inside a swing costs one lerp.
    int swing = -1;
    float swingFrom[3] = {0, 0, 0};
    float swingTo[3] = {0, 0, 0};
};

// One entry on a sequence's timeline: a child tween, or a callback when slot is kNoSlot.
struct SequenceItem {
    std::uint32_t slot;
    std::uint32_t generation;
    double start;
    std::function<void()> callback;
    bool done = false;
};

struct TweenRecord {
    static constexpr std::uint32_t kNoSlot = 0xffffffffu;

    TweenKind kind = TweenKind::Position;
    TweenState state = TweenState::Killed;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    bool started = false;
    bool hasFrom = false;
    // Which components the tween writes (bit 0 x, 1 y, 2 z); the others keep their live value.
    std::uint8_t axes = 0b111;
    std::uint32_t generation = 0;
    std::uint32_t parent = kNoSlot;

    void* target = nullptr;
    GameObject* owner = nullptr;

    double elapsed = 0;
    float delay = 0;
    float duration = 0;
    float from[4] = {0, 0, 0, 0};
    float to[4] = {0, 0, 0, 0};
    float start[4] = {0, 0, 0, 0};

    ShakeParams shake;
    std::function<void()> onComplete;
    std::vector<SequenceItem> items;
    // A sequence's timeline: where the last appended item starts, and the end of everything.
    double lastStart = 0;
};

}  // namespace sky

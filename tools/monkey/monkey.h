// The seeded monkey: random presses, waits, ad outcomes, focus changes, wheel states and the
// reference driver over whatever scene shows, with the app's health checked after every step.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace sky::monkey {

// How long the app may show nothing to press before the monkey calls it a dead end.
inline constexpr double kDeadEndSeconds = 15;

struct MonkeyResult {
    bool ok = true;
    int steps = 0;       // steps run, the failing one included
    std::string action;  // what the last step did
    std::string fault;   // why it failed
};

// Called before each step is checked, with its number (1-based) and what it did.
using StepObserver = std::function<void(int step, const std::string& action)>;

// Runs the steps of one seed in this process, in a fresh app with an empty store.
MonkeyResult RunMonkey(std::uint64_t seed, int steps, const StepObserver& observe = {});

}  // namespace sky::monkey

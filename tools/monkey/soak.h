// The soak: many level attempts in one app, watching resident memory.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace sky::monkey {

// Attempts after which resident memory is taken as the baseline.
inline constexpr int kSoakWarmUp = 50;
inline constexpr std::size_t kSoakGrowthLimit = 1024 * 1024;

struct SoakResult {
    bool ok = true;
    int attempts = 0;
    std::size_t baselineBytes = 0;  // resident after the warm-up
    std::size_t finalBytes = 0;
    std::string fault;
    long long growth() const {
        return static_cast<long long>(finalBytes) - static_cast<long long>(baselineBytes);
    }
};

// Resident memory of this process.
std::size_t ResidentBytes();

// Called after each attempt with its number and what it did.
using AttemptObserver = std::function<void(int attempt, const std::string& what)>;

// Plays `attempts` gameplay scenes in turn: clears, falls, pauses, then next level, restart, skip
// and home, in a fixed rotation. Fails when the game gets stuck; memory is for the caller to judge.
SoakResult RunSoak(int attempts, const AttemptObserver& observe = {});

}  // namespace sky::monkey

// Bad stored values: every progress key, one at a time and all at once, set to values at and past
// the edges of what the game stores, then each scene runs with them.
#pragma once

#include <string>
#include <vector>

namespace sky::monkey {

inline constexpr double kSweepSeconds = 30;

// Every key of the progress store, the per-car ones for each car they exist for.
std::vector<std::string> ProgressKeys();
// The values each key is tried with.
const std::vector<int>& BadValues();

struct SweepCase {
    std::vector<std::string> keys;  // one key, or every key
    int value = 0;
    int scene = 0;
    std::string Name() const;
};

// Each key alone and then all keys together, with each value, in each scene 0 to 3.
std::vector<SweepCase> SweepCases();

// Exit status of a case run in this process.
inline constexpr int kSceneNotBuilt = 77;
// Sets the values in a fresh app, starts the scene and runs it for `seconds` (the gameplay scene
// under the reference driver). 0 when it ran, kSceneNotBuilt when the build lacks the scene, 1
// when the runner rejected a command (printed).
int RunSweepCase(const SweepCase& c, double seconds);

}  // namespace sky::monkey

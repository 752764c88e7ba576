// Saved progress: the rules that tie the stored keys together, over the preferences store.
#pragma once

#include <string_view>

namespace sky::progress {

// The key pair of a mode: 0 is campaign, any other value timer mode.
struct LevelKeys {
    std::string_view current;
    std::string_view unlocked;
};
LevelKeys KeysForMode(int mode);

// 32-bit addition without overflow: a stored value that would pass a limit stays at it.
int SaturatingAdd(int value, int delta);

// Reads a key and writes it back with delta added (saturating); returns the new value.
int AddToKey(std::string_view key, int defaultValue, int delta);

// A clear or a skip: the current level goes up by one, then the unlocked count follows it
// when it is below the new current level. Returns the new current level.
int AdvanceLevel(int mode);

// A restart after a clear: the current level steps back by one, then the unlocked count
// steps back by one when the stepped-back level is greater than it. Returns the new level.
int StepBackLevel(int mode);

// Adds coins to the balance, saturating at the 32-bit maximum (and minimum).
int AddCoins(int amount);

}  // namespace sky::progress

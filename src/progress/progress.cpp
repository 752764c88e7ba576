// The stored-progress rules.
#include "progress/progress.h"

#include <limits>

#include "platform/prefs/player_prefs.h"
#include "progress/keys.h"

namespace sky::progress {

// Changes the stored level, unlocked and coin counts. Each change goes through AddToKey, a read, a
// saturating add and a write, and the level functions pick their key pair by mode, then adjust the
// unlocked count from the new level.
LevelKeys KeysForMode(int mode) {
    if (mode == 0) return {keys::CampaignCurrentLevel, keys::CampaignUnlockedLevels};
    return {keys::TimerCurrentLevel, keys::TimerUnlockedLevels};
}

int SaturatingAdd(int value, int delta) {
    int sum = 0;
    if (!__builtin_add_overflow(value, delta, &sum)) return sum;
    // Overflow needs two operands of the same sign, so the sign of delta tells which limit was
    // passed.
    return delta > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
}

int AddToKey(std::string_view key, int defaultValue, int delta) {
    const int value = SaturatingAdd(PlayerPrefs::GetInt(key, defaultValue), delta);
    PlayerPrefs::SetInt(key, value);
    return value;
}

int AdvanceLevel(int mode) {
    const LevelKeys k = KeysForMode(mode);
    const int current = AddToKey(k.current, 1, 1);
    // Level 3 with 3 unlocked becomes 4 and 4; level 1 with 3 unlocked becomes 2 and leaves 3.
    if (PlayerPrefs::GetInt(k.unlocked, 1) < current) AddToKey(k.unlocked, 1, 1);
    return current;
}

int StepBackLevel(int mode) {
    const LevelKeys k = KeysForMode(mode);
    const int current = AddToKey(k.current, 1, -1);
    // From level 4 with 4 unlocked the level becomes 3 and the count stays at 4.
    if (current > PlayerPrefs::GetInt(k.unlocked, 1)) AddToKey(k.unlocked, 1, -1);
    return current;
}

int AddCoins(int amount) {
    return AddToKey(keys::Coins, 0, amount);
}

}  // namespace sky::progress

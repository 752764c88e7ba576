// Bounds of the stored values that play can reach from a fresh install.
#include "stored_values.h"

#include "platform/prefs/prefs.h"
#include "progress/keys.h"

namespace sky::monkey {
namespace {

// Reads each bounded preference through the caller's reader and collects a sentence for every
// value outside its range, so an empty list means they all lie within bounds. The overload without
// a reader runs the same checks on the live store.
void CheckRange(const KeyReader& read, std::string_view key, int def, int low, int high,
                std::vector<std::string>& out) {
    const int value = read(key, def);
    if (value >= low && value <= high) return;
    std::string bounds =
        value < low ? "below " + std::to_string(low) : "above " + std::to_string(high);
    out.push_back(std::string(key) + " = " + std::to_string(value) + " (" + bounds + ")");
}

}  // namespace

int VideosToUnlock(int car) {
    return car - 2;
}

std::vector<std::string> StoredValueFaults(const KeyReader& read) {
    constexpr int kMax = 2147483647;
    std::vector<std::string> out;
    // The default passed for each key lies within its bounds, so a key never written yields no
    // fault.
    CheckRange(read, keys::Coins, 0, 0, kMax, out);
    CheckRange(read, keys::CampaignUnlockedLevels, 1, 1, kMax, out);
    CheckRange(read, keys::TimerUnlockedLevels, 1, 1, kMax, out);
    CheckRange(read, keys::CurrentCar, 1, 1, 7, out);
    // A counter may equal its car's price: car 5 may hold 0 to 3.
    for (int car = 3; car <= 7; ++car)
        CheckRange(read, keys::BuyTimesWatched(car), 0, 0, VideosToUnlock(car), out);
    return out;
}

std::vector<std::string> StoredValueFaults() {
    return StoredValueFaults(
        [](std::string_view key, int def) { return PlayerPrefs::GetInt(key, def); });
}

}  // namespace sky::monkey

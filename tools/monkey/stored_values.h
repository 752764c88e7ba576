// What the game itself can store: the bounds the monkey checks after every step.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace sky::monkey {

// Reads a key with the default its readers pass.
using KeyReader = std::function<int(std::string_view key, int def)>;

// One sentence per stored value outside what play can produce, e.g. "Coins = -5 (below 0)".
std::vector<std::string> StoredValueFaults(const KeyReader& read);
// The same over the live preferences store.
std::vector<std::string> StoredValueFaults();

// Videos that unlock car 3 to 7: one for car 3, up to five for car 7.
int VideosToUnlock(int car);

}  // namespace sky::monkey

// The bounds the monkey holds stored values to.
#include "stored_values.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace sky::monkey {
namespace {

// Feeds StoredValueFaults made-up stored values and checks which it reports. FaultsWith stands in
// for the store with a map, and the table of Cases puts one key at a time on or just past a bound,
// leaving every other key at its default.
struct Case {
    std::string key;
    int value;
    bool fault;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Case's namespace.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.key << " = " << c.value;
}

class StoredValuesTest : public ::testing::TestWithParam<Case> {};

std::vector<std::string> FaultsWith(const std::map<std::string, int>& stored) {
    return StoredValueFaults([&](std::string_view key, int def) {
        auto it = stored.find(std::string(key));
        // A key not in the map yields the caller's own default, as on a fresh install.
        return it == stored.end() ? def : it->second;
    });
}

TEST(StoredValues, AFreshInstallHasNoFaults) {
    EXPECT_TRUE(FaultsWith({}).empty());
}

TEST_P(StoredValuesTest, OneKeyAtItsEdge) {
    const Case& c = GetParam();
    const std::vector<std::string> faults = FaultsWith({{c.key, c.value}});
    if (!c.fault) {
        // The message is evaluated only on failure, so front() is never called on an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_EQ(faults.size(), 1u);
    // rfind from position 0 can match only at the start, so this checks a prefix such as "Coins =
    // -1 (" and leaves the rest of the wording free.
    EXPECT_EQ(faults.front().rfind(c.key + " = " + std::to_string(c.value) + " (", 0), 0u)
        << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Edges, StoredValuesTest,
    ::testing::Values(Case{"Coins", 0, false}, Case{"Coins", -1, true},
                      Case{"Coins", 2147483647, false}, Case{"CampaignUnlockedLevels", 1, false},
                      Case{"CampaignUnlockedLevels", 0, true},
                      Case{"TimerUnlockedLevels", -5, true}, Case{"CurrentCar", 1, false},
                      Case{"CurrentCar", 7, false}, Case{"CurrentCar", 0, true},
                      Case{"CurrentCar", 8, true}, Case{"Buy3TimesWatched", 1, false},
                      Case{"Buy3TimesWatched", 2, true}, Case{"Buy7TimesWatched", 5, false},
                      Case{"Buy7TimesWatched", 6, true}, Case{"Buy5TimesWatched", -1, true},
                      // Keys without a bound of their own are not judged.
                      Case{"CampaignCurrentLevel", -3, false}, Case{"Mode", 9, false}));

TEST(StoredValues, EveryFaultIsReported) {
    // Three bad keys must give three faults, so checking may not stop at the first.
    EXPECT_EQ(FaultsWith({{"Coins", -1}, {"CurrentCar", 0}, {"Buy4TimesWatched", 3}}).size(), 3u);
}

}  // namespace
}  // namespace sky::monkey

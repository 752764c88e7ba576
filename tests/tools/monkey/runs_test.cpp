// The monkey, a sweep case and the soak, each run short in a child process as the tool runs them.
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "children.h"
#include "monkey.h"
#include "session.h"
#include "soak.h"
#include "sweep.h"

namespace sky::monkey {
namespace {

// Runs job in a child and returns how it ended.
ChildEnd InChild(const std::function<int()>& job) {
    ChildEnd out;
    // The end callback writes to a local by reference, so it must run before RunInChildren
    // returns.
    RunInChildren(
        1, 1, [&](int) { return job(); }, [&](int, const ChildEnd& end) { out = end; });
    return out;
}

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(Monkey, ASeedReplaysStepForStep) {
    TempDir dir;
    std::string traces[2];
    for (int run = 0; run < 2; ++run) {
        // The trace travels through a file because the child's memory is not the parent's; each
        // run has its own, so neither can read the other's.
        const auto file = dir.path() / ("trace" + std::to_string(run));
        const ChildEnd end = InChild([&] {
            // The stream belongs to the job, so returning closes and flushes it before the child
            // ends.
            std::ofstream out(file);
            const MonkeyResult r = RunMonkey(11, 60, [&](int step, const std::string& what) {
                out << step << ' ' << what << '\n';
            });
            // A fault is recorded rather than failing the child: a seed that finds one must find
            // the same one again.
            out << (r.ok ? "ok" : r.fault) << '\n';
            return 0;
        });
        ASSERT_TRUE(end.clean()) << end.How() << " after " << end.note;
        traces[run] = ReadAll(file);
    }
    // The leading newline ties the match to the start of a line, so 60 must be a step number; a
    // run that stopped early fails here.
    EXPECT_NE(traces[0].find("\n60 "), std::string::npos) << traces[0];
    EXPECT_NE(traces[0].find("press "), std::string::npos) << traces[0];
    EXPECT_EQ(traces[0], traces[1]);
}

TEST(Monkey, DifferentSeedsPlayDifferently) {
    TempDir dir;
    std::string traces[2];
    for (int seed = 0; seed < 2; ++seed) {
        const auto file = dir.path() / ("trace" + std::to_string(seed));
        ASSERT_TRUE(InChild([&] {
                        std::ofstream out(file);
                        // Seeds are 1 and 2. Step numbers are left out, so a difference has to
                        // come from the actions themselves.
                        RunMonkey(static_cast<std::uint64_t>(seed + 1), 20,
                                  [&](int, const std::string& what) { out << what << '\n'; });
                        return 0;
                    }).clean());
        traces[seed] = ReadAll(file);
    }
    EXPECT_NE(traces[0], traces[1]);
}

TEST(Sweep, CasesCoverEveryKeyAloneAndAllAtOnce) {
    const std::vector<std::string> keys = ProgressKeys();
    EXPECT_EQ(keys.size(), 39u);  // with the seven paint keys
    const std::vector<SweepCase> cases = SweepCases();
    // The 39 keys alone plus all of them together make 40 choices; times 4 that is 160 cases for
    // each bad value.
    EXPECT_EQ(cases.size(), 4 * (keys.size() + 1) * BadValues().size());
    EXPECT_EQ(BadValues().front(), INT_MIN);
    EXPECT_EQ(BadValues().back(), INT_MAX);
    EXPECT_EQ(cases.back().keys.size(), keys.size());
    EXPECT_EQ(cases.back().Name(), "scene 3, every key = 2147483647");
}

TEST(Sweep, TheGameplaySceneRunsWithEveryKeyAtEachExtreme) {
    for (int value : {INT_MIN, -1, 61, INT_MAX}) {
        const SweepCase c{ProgressKeys(), value, 3};
        const ChildEnd end = InChild([&] { return RunSweepCase(c, 3); });
        EXPECT_TRUE(end.clean()) << c.Name() << ": " << end.How();
    }
}

TEST(Soak, EveryEndingAndWayOnRunsInOneApp) {
    const ChildEnd end = InChild([] {
        const SoakResult r = RunSoak(8);
        if (!r.ok) std::printf("%s\n", r.fault.c_str());
        // Only the exit code reaches the parent's check, so it joins both conditions: a soak that
        // reports ok after fewer than 8 attempts still fails.
        return r.ok && r.attempts == 8 ? 0 : 1;
    });
    EXPECT_TRUE(end.clean()) << end.How();
}

}  // namespace
}  // namespace sky::monkey

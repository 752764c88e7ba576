// Jobs in child processes: exit codes, crashes with the step they were on, and the job limit.
#include "children.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <map>

namespace sky::monkey {
namespace {

// Runs small jobs through RunInChildren and checks the ChildEnd each leaves behind. RunAll
// collects the ends by job index, as parallel jobs may finish in any order, and it relies on every
// end having been delivered by the time RunInChildren returns.
std::map<int, ChildEnd> RunAll(int count, int parallel, const std::function<int(int)>& job) {
    std::map<int, ChildEnd> ends;
    RunInChildren(count, parallel, job, [&](int i, const ChildEnd& end) { ends[i] = end; });
    return ends;
}

TEST(Children, ExitCodesComeBackPerJob) {
    const auto ends = RunAll(5, 2, [](int i) { return i; });
    ASSERT_EQ(ends.size(), 5u);
    for (const auto& [i, end] : ends) {
        EXPECT_TRUE(end.exited);
        EXPECT_EQ(end.code, i);
        // Jobs 1 to 4 exit normally yet are not clean: that takes exit code 0 as well.
        EXPECT_EQ(end.clean(), i == 0);
    }
}

TEST(Children, ACrashNamesItsSignalAndLastNotedStep) {
    const auto ends = RunAll(2, 2, [](int i) {
        NoteStep(1, "first");
        NoteStep(4, "press Pause");
        // SIGKILL cannot be caught, so the step and note must be readable by the parent before the
        // child dies.
        if (i == 1) std::raise(SIGKILL);
        return 0;
    });
    EXPECT_TRUE(ends.at(0).clean());
    const ChildEnd& crashed = ends.at(1);
    EXPECT_FALSE(crashed.exited);
    EXPECT_EQ(crashed.signal, SIGKILL);
    EXPECT_EQ(crashed.How(), "signal 9");
    EXPECT_EQ(crashed.step, 4);
    EXPECT_EQ(crashed.note, "press Pause");
}

TEST(Children, ALongNoteIsCutToItsSlot) {
    const auto ends = RunAll(1, 1, [](int) {
        NoteStep(2, std::string(4000, 'x'));
        std::abort();
        return 0;
    });
    EXPECT_EQ(ends.at(0).signal, SIGABRT);
    EXPECT_GT(ends.at(0).note.size(), 100u);
    EXPECT_LT(ends.at(0).note.size(), 4000u);
}

}  // namespace
}  // namespace sky::monkey

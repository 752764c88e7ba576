// Jobs run in child processes, a few at a time, so that a crash or a sanitizer report ends only
// its own job and the parent can still say which job and step it was.
#pragma once

#include <functional>
#include <string>

namespace sky::monkey {

struct ChildEnd {
    bool exited = false;
    int code = 0;    // exit status when exited
    int signal = 0;  // the signal that ended it otherwise
    int step = 0;    // the last step the child noted
    std::string note;

    bool clean() const { return exited && code == 0; }
    // "exit 1" or "signal 11".
    std::string How() const;
};

// Within a job: records the step it is on, for the parent to read if the child dies.
void NoteStep(int step, const std::string& what);

// Runs job(0) to job(count - 1), each in its own child process, at most `parallel` at once; the
// child's exit status is what its job returns. Calls ended(i, end) in the parent as each ends.
void RunInChildren(int count, int parallel, const std::function<int(int)>& job,
                   const std::function<void(int, const ChildEnd&)>& ended);

}  // namespace sky::monkey

// The data folder's lock: an advisory whole-file lock, released by the system when its process
// ends.
#include "platform/prefs/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace sky {
namespace {

// Lets one process at a time hold a data folder, through flock on a file inside it. Acquire opens
// the file, tries the lock without waiting and, on success, writes its process id; when the lock
// is held elsewhere, OwnerOf reads that id for the message. The open descriptor carries the lock,
// so closing it in the destructor gives the folder up, while the file stays.
std::string OwnerOf(int fd) {
    char text[32] = {};
    const ssize_t n = pread(fd, text, sizeof text - 1, 0);
    std::string owner(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!owner.empty() && (owner.back() == '\n' || owner.back() == ' ')) owner.pop_back();
    return owner;
}

}  // namespace

DataDirLock::Result DataDirLock::Acquire(const std::filesystem::path& dir) {
    const std::filesystem::path file = dir / "skyway.lock";
    Result result;
    // O_CLOEXEC keeps programs started by the game from inheriting the descriptor and holding the
    // lock after it.
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    const bool writable = fd >= 0;
    // flock needs no write access, so an existing file that can only be read still serves.
    if (fd < 0) fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        result.message =
            "cannot make the lock file " + file.string() + " (" + std::strerror(errno) + ")";
        return result;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, as later calls may overwrite errno.
        const int error = errno;
        if (error == EWOULDBLOCK) {
            const std::string owner = OwnerOf(fd);
            result.status = Status::kBusy;
            result.message = "the game is already running in the data folder " + dir.string() +
                             (owner.empty() ? "" : " (process " + owner + ")");
        } else {
            result.message = "cannot lock " + file.string() + " (" + std::strerror(error) + ")";
        }
        close(fd);
        return result;
    }
    // The id is only for a second process's message; the lock holds without it.
    if (writable && ftruncate(fd, 0) == 0) {
        // Emptying the file first matters when the new id is shorter: 4321 written over 98765
        // would leave a stray digit.
        const std::string pid = std::to_string(getpid()) + "\n";
        if (pwrite(fd, pid.data(), pid.size(), 0) < 0)
            result.message = "cannot write " + file.string();
    }
    result.status = Status::kTaken;
    result.lock.reset(new DataDirLock(fd));
    return result;
}

DataDirLock::~DataDirLock() {
    close(fd_);
}

}  // namespace sky

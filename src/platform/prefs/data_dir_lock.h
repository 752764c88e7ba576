// One game process per data folder: a lock file that names its owner.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace sky {

class DataDirLock {
  public:
    enum class Status {
        kTaken,        // this process owns the folder until the lock is destroyed
        kBusy,         // another live process owns it
        kUnavailable,  // no lock file can be made there (a read-only or missing folder)
    };
    struct Result {
        Status status = Status::kUnavailable;
        std::unique_ptr<DataDirLock> lock;
        // For kBusy and kUnavailable: one line saying why.
        std::string message;
    };

    // Takes dir/"skyway.lock" and writes this process's id into it. The lock goes with the
    // process however it ends, so a killed game leaves no stale lock behind.
    static Result Acquire(const std::filesystem::path& dir);

    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

  private:
    explicit DataDirLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace sky

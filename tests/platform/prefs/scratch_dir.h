// A fresh directory per test, removed afterwards.
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>

namespace sky::prefs_test {

// Creates a uniquely named directory on construction and deletes it with its contents on
// destruction.
class ScratchDir {
  public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "skyway-test-XXXXXX");
        // mkdtemp overwrites the X's in place, hence the mutable string.
        path_ = mkdtemp(pattern.data());
    }
    ~ScratchDir() {
        // With an error code, remove_all reports failure without throwing from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace sky::prefs_test

// The preferences store's folder in the browser: IndexedDB behind emscripten's IDBFS, read in
// before the first frame and written back after each frame that changed a file there, and when
// the page is hidden or left.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>

namespace sky::web {

class WebSaves {
  public:
    // Mounts dir and reads what the browser kept; done runs once that has finished (with or
    // without an error, which goes to the console: the game then starts with an empty store).
    static void Mount(const std::filesystem::path& dir, std::function<void()> done);

    // After Mount's done: what the browser kept counts as written back already.
    explicit WebSaves(std::filesystem::path dir);
    // After each frame: starts a write back when a file of the folder changed since the last.
    void AfterFrame();
    // Write-backs started (for the tests' and the page's figures).
    int syncs() const { return syncs_; }

  private:
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp&) const = default;
    };
    std::map<std::filesystem::path, Stamp> Scan() const;

    std::filesystem::path dir_;
    std::map<std::filesystem::path, Stamp> last_;
    int syncs_ = 0;
};

}  // namespace sky::web

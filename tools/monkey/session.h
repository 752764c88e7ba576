// One headless app driven by runner commands, for the monkey, the bad-value sweep and the soak.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runner.h"

namespace sky {
class Button;
class DataDirLock;
}  // namespace sky

namespace sky::monkey {

class Session {
  public:
    // A fresh app with its preferences store in dataDir.
    explicit Session(const std::filesystem::path& dataDir);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Runs one runner command line ("press LevelManager.Pause", "wait 2", "ad close").
    sim::Outcome Run(const std::string& line);

    // Buttons a tap would press now: visible, interactable and topmost at their centre.
    std::vector<Button*> PressableButtons() const;
    // A full-screen ad covers the game; the player can only finish or close it.
    bool FullScreenAdShown() const;
    // The player has something to do: a pressable button, or a full-screen ad to close.
    bool Pressable() const { return FullScreenAdShown() || !PressableButtons().empty(); }

    int scene() const;
    double now() const;
    void RunFrame() { context_.RunFrame(); }
    // Whether a development-log line since the last call contains text.
    bool LoggedSinceLastLook(const std::string& text);
    // Analytics events recorded whose name starts with prefix.
    int EventsStartingWith(const std::string& prefix) const;
    // Drops what the headless app records for expectations (log, events, sounds), so that a
    // long run measures the game's memory and not the record of it.
    void ForgetRecords();

  private:
    // Held like the game's, so that no game plays in the same folder meanwhile.
    std::unique_ptr<DataDirLock> lock_;
    std::unique_ptr<Runtime> runtime_;
    sim::Context context_;
    sim::CommandTable table_;
    std::size_t logLook_ = 0;
};

// A fresh temporary directory, removed with the object.
class TempDir {
  public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace sky::monkey

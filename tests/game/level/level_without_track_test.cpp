// A level whose track file cannot be read is reported on screen and left for the menu, never
// played into an endless fall: missing, empty, cut short, garbage, a folder in its place.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "level/level.h"
#include "platform/prefs/player_prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "scenes/scenes.h"
#include "scenes/screen_notice.h"
#include "scenes/track_file.h"

namespace sky {
namespace {

namespace fs = std::filesystem;

// Checks how the game behaves when a level's track file is unusable or progress cannot be saved.
// Each case pairs a way of spoiling the file with the words the report must contain; the fixture
// supplies a scratch tracks folder, and the test spoils the file there, redirects track loading to
// it, loads the level and looks at the log, the active scene and the on-screen notice. A separate
// test runs with an impossible data folder and counts how often the player is told.
struct BadTrack {
    const char* what;
    std::function<void(const fs::path& file)> make;
    const char* says;
};

// GoogleTest finds this by its name and argument type when it prints a parameter, so a failure
// shows the case's name instead of a dump of the struct's bytes.
void PrintTo(const BadTrack& c, std::ostream* os) {
    *os << c.what;
}

class LevelWithoutTrackTest : public ::testing::TestWithParam<BadTrack> {
  protected:
    LevelWithoutTrackTest() {
        std::string pattern = (fs::temp_directory_path() / "skyway-notrack-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        fs::create_directory(dir_ / "tracks");
    }
    ~LevelWithoutTrackTest() override {
        // The folder choice is global, so it is undone here; otherwise later tests would look for
        // tracks in a folder that has been deleted.
        trackfile::UseTracksFolder({});
        std::error_code ec;
        // The error_code overload reports failure without throwing, which matters in a destructor,
        // where an escaping exception would end the whole test program.
        fs::remove_all(dir_, ec);
    }
    fs::path dir_;
};

TEST_P(LevelWithoutTrackTest, IsReportedOnScreenAndLeftForTheMenu) {
    const BadTrack& c = GetParam();
    // Runs before the tracks folder is redirected, because the "cut short" case still has to find
    // the real track file through TrackPath.
    c.make(dir_ / "tracks" / trackfile::TrackFileName(1));
    trackfile::UseTracksFolder(dir_ / "tracks");
    // Without this, a report logged by an earlier case could satisfy the search below.
    DevLog::Clear();
    Runtime runtime(RuntimeConfig{dir_ / "data", true});
    RegisterGameClasses();
    RegisterScenes(runtime.engine());
    runtime.engine().Build([] { CreatePersistentObjects(); });
    runtime.engine().LoadScene(3);
    runtime.engine().RunFrames(5);

    const std::string expected = "Level 1 cannot be played: ";
    bool logged = false;
    // rfind with position 0 can match only at the very start, so the line has to begin with the
    // report and also contain this case's own reason.
    for (const std::string& line : DevLog::Lines())
        if (line.rfind(expected, 0) == 0 && line.find(c.says) != std::string::npos) logged = true;
    EXPECT_TRUE(logged) << c.what;
    // Scene 3 was loaded, so index 1 here shows that the level was left within the five frames,
    // with no input from a player.
    EXPECT_EQ(runtime.engine().activeSceneIndex(), 1) << c.what;
    ASSERT_NE(ScreenNotice::instance, nullptr);
    ASSERT_NE(ScreenNotice::instance->label, nullptr);
    EXPECT_EQ(ScreenNotice::instance->label->text.rfind(expected, 0), 0u)
        << ScreenNotice::instance->label->text;
    EXPECT_TRUE(ScreenNotice::instance->panel->activeInHierarchy());
}

void Write(const fs::path& file, const std::string& text) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // runtime opens the file.
    std::ofstream(file, std::ios::binary) << text;
}

INSTANTIATE_TEST_SUITE_P(
    Tracks, LevelWithoutTrackTest,
    ::testing::Values(BadTrack{"missing", [](const fs::path&) {}, "is missing"},
                      BadTrack{"empty", [](const fs::path& f) { Write(f, ""); }, "not valid JSON"},
                      BadTrack{"cut short",
                               [](const fs::path& f) {
                                   const auto real = trackfile::TrackPath(1);
                                   std::ifstream in(real, std::ios::binary);
                                   const std::string text{std::istreambuf_iterator<char>(in),
                                                          std::istreambuf_iterator<char>()};
                                   // Half of the real file leaves its outermost JSON value
                                   // unclosed, so parsing fails although the beginning is well
                                   // formed.
                                   Write(f, text.substr(0, text.size() / 2));
                               },
                               "not valid JSON"},
                      BadTrack{"garbage", [](const fs::path& f) { Write(f, "\x7f\x45garbage{[}"); },
                               "not valid JSON"},
                      BadTrack{"a folder", [](const fs::path& f) { fs::create_directory(f); },
                               "is not a file"}),
    [](const ::testing::TestParamInfo<BadTrack>& info) {
        // GoogleTest accepts only letters, digits and underscores in these names, so "cut short"
        // becomes "cut_short". Names must also stay unique within the suite.
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ') ch = '_';
        return name;
    });

// The notice tells the player once a run when progress cannot be saved.
TEST(ScreenNoticeTest, SaysOnceWhenProgressCannotBeSaved) {
    DevLog::Clear();
    // /dev/null is a device, not a folder, so nothing can be created beneath it, even by a user
    // whom file permissions would not stop.
    Runtime runtime(RuntimeConfig{"/dev/null/cannot-be-a-folder", true});
    RegisterGameClasses();
    RegisterScenes(runtime.engine());
    runtime.engine().Build([] { CreatePersistentObjects(); });
    runtime.engine().LoadScene(1);
    runtime.engine().RunFrames(3);
    EXPECT_FALSE(PlayerPrefs::Saving());
    ASSERT_NE(ScreenNotice::instance, nullptr);
    EXPECT_EQ(ScreenNotice::instance->label->text, ScreenNotice::kCannotSave);
    EXPECT_TRUE(ScreenNotice::instance->panel->activeInHierarchy());
    // Shown for its seconds, then gone for the rest of the run, across scene loads.
    runtime.engine().RunFrames(60 * 10);
    // Loading the scene again is the point of the second half: the notice must not come back with
    // it.
    runtime.engine().LoadScene(1);
    runtime.engine().RunFrames(60 * 10);
    EXPECT_FALSE(ScreenNotice::instance->panel->activeInHierarchy());
    int said = 0;
    // Each comparison adds 0 or 1, so the total counts the exact log lines across both scene
    // loads.
    for (const std::string& line : DevLog::Lines()) said += line == ScreenNotice::kCannotSave;
    EXPECT_EQ(said, 1);
}

}  // namespace
}  // namespace sky

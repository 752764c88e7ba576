// The default data directory under the XDG rules.
#include "platform/prefs/data_dir.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>
#include <string>

namespace sky {
namespace {

// Sets or clears an environment variable for one test and puts it back afterwards.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because the setenv or unsetenv below may invalidate the pointer
        // getenv returned.
        if (const char* old = getenv(name)) old_ = old;
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that was unset before is removed again, not left empty, since the two are
    // different states.
    ~ScopedEnv() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    // The pointer is kept, not the text, so the name must outlive this object; the test passes
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDirTest, FollowsXdgDataHomeThenHome) {
    struct Case {
        // Null means the variable is unset for the case, which is distinct from the empty string.
        const char* xdg;
        const char* home;
        std::filesystem::path expected;
    };
    // An empty or relative XDG_DATA_HOME gives the same result as an unset one: the folder under
    // HOME.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/skyway/"},
        {nullptr, "/home/p", "/home/p/.local/share/skyway/"},
        {"", "/home/p", "/home/p/.local/share/skyway/"},
        {"relative/dir", "/home/p", "/home/p/.local/share/skyway/"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

}  // namespace
}  // namespace sky

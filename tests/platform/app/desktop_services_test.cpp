// Desktop services: which addresses reach xdg-open, and how they are passed.
#include "platform/app/desktop_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace sky {
namespace {

// Replaces the launcher with a lambda that stores each argument list in launched_ and reports
// success, so the tests see what would be run without starting a program. The log is cleared
// before each test because its lines are counted.
class DesktopServicesTest : public ::testing::Test {
  protected:
    void SetUp() override { DevLog::Clear(); }

    std::vector<std::vector<std::string>> launched_;
    DesktopServices services_{[this](const std::vector<std::string>& argv) {
        launched_.push_back(argv);
        return true;
    }};
};

// Covers the accepted schemes http, https and market, with an upper-case scheme among them. The
// last address is full of shell syntax and must arrive unchanged.
TEST_F(DesktopServicesTest, WebAndStoreAddressesGoToXdgOpenAsOneArgument) {
    const std::vector<std::string> urls = {
        "https://play.example/store/apps/details?id=com.skyway.stunts",
        "http://example.org/privacy-policy/",
        "HTTPS://EXAMPLE.ORG/",
        "market://details?id=com.skyway.stunts&referrer=utm_source%3Dcom.skyway.stunts",
        "https://example.org/a b;$(touch /tmp/x)'\"|&",
    };
    for (const auto& url : urls) services_.OpenURL(url);
    ASSERT_EQ(launched_.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        // Comparing the whole list proves there are exactly two arguments: an address split at its
        // space, quoted or re-encoded would differ.
        EXPECT_EQ(launched_[i], (std::vector<std::string>{"xdg-open", urls[i]}));
    }
    EXPECT_TRUE(DevLog::Lines().empty());
}

// Near misses matter here: "httpx" begins like an accepted scheme, "--help" would look like an
// option to the program, and the empty string has no scheme at all.
TEST_F(DesktopServicesTest, OtherAddressesAreRefusedWithoutStartingAnything) {
    const std::vector<std::string> urls = {
        "file:///etc/passwd", "javascript:alert(1)", "/usr/bin/xterm",      "--help", "",
        "ftp://x.org",        "mailto:a@b.c",        "httpx://example.org",
    };
    for (const auto& url : urls) {
        // Cleared for each address, so the count of one below belongs to this address alone.
        DevLog::Clear();
        services_.OpenURL(url);
        ASSERT_EQ(DevLog::Lines().size(), 1u) << url;
        EXPECT_NE(DevLog::Lines()[0].find("refused"), std::string::npos) << url;
    }
    EXPECT_TRUE(launched_.empty());
}

TEST_F(DesktopServicesTest, AFailedLaunchIsLogged) {
    // A separate instance whose launcher reports failure, since the fixture's launcher returns
    // true for everything.
    DesktopServices failing([](const std::vector<std::string>&) { return false; });
    failing.OpenURL("https://example.org/");
    ASSERT_EQ(DevLog::Lines().size(), 1u);
    EXPECT_NE(DevLog::Lines()[0].find("xdg-open"), std::string::npos);
}

TEST_F(DesktopServicesTest, ReportsBuildAndMachineFacts) {
    EXPECT_EQ(services_.version(), SKYWAY_VERSION);
    EXPECT_EQ(services_.packageIdentifier(), SKYWAY_PACKAGE);
    EXPECT_EQ(services_.internetReachability(), 2);
    // The amount depends on the machine running the test, so only its sign can be checked.
    EXPECT_GT(services_.systemMemorySize(), 0);
    services_.SetScreen(1280, 720, 96);
    EXPECT_EQ(services_.screenWidth(), 1280);
    EXPECT_EQ(services_.screenHeight(), 720);
    EXPECT_FLOAT_EQ(services_.screenDpi(), 96);
    // Read before and after Quit(): the call sets a flag that can be queried and the process
    // carries on.
    EXPECT_FALSE(services_.quitRequested());
    services_.Quit();
    EXPECT_TRUE(services_.quitRequested());
}

}  // namespace
}  // namespace sky

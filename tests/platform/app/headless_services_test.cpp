// Headless services and the application facade in front of them.
#include "platform/app/headless_services.h"

#include <gtest/gtest.h>

#include "platform/app/application.h"

namespace sky {
namespace {

// These values are relied on beyond this test: the facade test below expects the same width and
// version when no services are installed.
TEST(HeadlessServicesTest, StartsWithTheDefaultDevice) {
    HeadlessServices services;
    EXPECT_EQ(services.screenWidth(), 1920);
    EXPECT_EQ(services.screenHeight(), 1080);
    EXPECT_FLOAT_EQ(services.screenDpi(), 160);
    EXPECT_EQ(services.systemMemorySize(), 4096);
    EXPECT_EQ(services.internetReachability(), 2);
    EXPECT_EQ(services.version(), SKYWAY_VERSION);
    EXPECT_EQ(services.packageIdentifier(), SKYWAY_PACKAGE);
    EXPECT_FALSE(services.quitRequested());
}

// settings() hands out the live settings, not a copy. Each getter reads them when called, so a
// width set to 800 after construction is what screenWidth() returns next.
TEST(HeadlessServicesTest, ReflectsSettingsChangedAtAnyTime) {
    HeadlessServices services;
    services.settings().screenWidth = 800;
    services.settings().screenHeight = 480;
    services.settings().dpi = 320;
    services.settings().memoryMB = 1024;
    services.settings().internetReachability = 0;
    services.settings().version = "2.5";
    services.settings().packageId = "com.example.other";
    EXPECT_EQ(services.screenWidth(), 800);
    EXPECT_EQ(services.screenHeight(), 480);
    EXPECT_FLOAT_EQ(services.screenDpi(), 320);
    EXPECT_EQ(services.systemMemorySize(), 1024);
    EXPECT_EQ(services.internetReachability(), 0);
    EXPECT_EQ(services.version(), "2.5");
    EXPECT_EQ(services.packageIdentifier(), "com.example.other");
}

// Unlike the desktop services, this class applies no scheme filter, so a file address lands in the
// list too. Addresses keep the order of the calls.
TEST(HeadlessServicesTest, RecordsEveryAddressAndTheQuit) {
    HeadlessServices services;
    services.OpenURL("https://play.example/store/apps/details?id=com.skyway.stunts");
    services.OpenURL("file:///etc/passwd");  // recorded too: nothing is opened here
    ASSERT_EQ(services.openedUrls().size(), 2u);
    EXPECT_EQ(services.openedUrls()[0],
              "https://play.example/store/apps/details?id=com.skyway.stunts");
    EXPECT_EQ(services.openedUrls()[1], "file:///etc/passwd");
    services.Quit();
    EXPECT_TRUE(services.quitRequested());
}

// Walks the facade through three states: nothing installed, services installed, and nothing
// installed again. In the first and last it answers with the headless defaults.
TEST(ApplicationFacadeTest, AnswersFromTheInstalledServicesOrHeadlessDefaults) {
    // The installed pointer is shared by the whole process, so the test starts by clearing it.
    Application::Use(nullptr);
    EXPECT_EQ(Application::screenWidth(), 1920);
    EXPECT_EQ(Application::version(), SKYWAY_VERSION);

    HeadlessServices services;
    services.settings().screenWidth = 1280;
    services.settings().memoryMB = 2048;
    Application::Use(&services);
    EXPECT_EQ(Application::screenWidth(), 1280);
    EXPECT_EQ(Application::systemMemorySize(), 2048);
    // Changed after Use(), and still seen: the facade asks the installed object at each call and
    // keeps no copy of its answers.
    services.settings().internetReachability = 1;
    EXPECT_EQ(Application::internetReachability(), 1);
    Application::OpenURL("https://example.org/privacy-policy/");
    Application::Quit();
    // The address and the quit request were made through the facade; both must have reached the
    // installed object.
    EXPECT_TRUE(Application::quitRequested());
    ASSERT_EQ(services.openedUrls().size(), 1u);
    EXPECT_EQ(services.openedUrls()[0], "https://example.org/privacy-policy/");
    // The services object is a local, so it has to be uninstalled before it is destroyed. The
    // width then goes from 1280 back to the default 1920.
    Application::Use(nullptr);
    EXPECT_EQ(Application::screenWidth(), 1920);
}

}  // namespace
}  // namespace sky

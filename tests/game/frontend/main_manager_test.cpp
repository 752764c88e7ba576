// The main menu's controller over the real menu scene: start, coins, panels, links and prompts.
#include <string>

#include "menu_fixture.h"
#include "platform/tween/tween.h"

namespace sky::testing {
namespace {

using MainManagerTest = MenuFixture;

// The keys are prepared before the menu opens because its start reads them. With no welcome
// stored, the start opens the panel, records that it did so and clears the failure counter; the
// 500 coins are paid later, by the Continue button.
TEST_F(MainManagerTest, FirstStartWelcomesAndResetsTheFailureCounter) {
    PlayerPrefs::SetInt(keys::DeathCounter, 2);
    OpenMenu();
    EXPECT_TRUE(menu().WelcomePanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Welcome, 0), 1);
    // The default of -1 tells a counter that was written as 0 from one that was merely deleted.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DeathCounter, -1), 0);
    EXPECT_EQ(menu().coinsText->text, "0/-");
    EXPECT_EQ(menu().txtTotalCoinsMainMenu->text, "0/-");
    for (GameObject* hand : {menu().MenuHand, menu().LevelHand, menu().ModeSelectionHand})
        EXPECT_TRUE(hand->activeSelf()) << hand->name;
    EXPECT_TRUE(Sent("CarSelectionBackV"));
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back().name, "MainMenuV" + VersionSuffix());

    menu().Btn_Continue();
    EXPECT_FALSE(menu().WelcomePanel->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins, 0), 500);
    EXPECT_EQ(menu().coinsText->text, "500/-");
}

// The two keys act separately: the stored welcome keeps the panel closed, and the tutorial key
// hides the three hands and the first-time modes panel.
TEST_F(MainManagerTest, LaterStartsSkipTheWelcomeAndHideTheHandsAfterAPlayedLevel) {
    PlayerPrefs::SetInt(keys::Welcome, 1);
    PlayerPrefs::SetInt(keys::MainMenuTutorialHand, 1);
    OpenMenu();
    EXPECT_FALSE(menu().WelcomePanel->activeSelf());
    for (GameObject* hand :
         {menu().MenuHand, menu().LevelHand, menu().ModeSelectionHand, menu().ModesFirstTimePanel})
        EXPECT_FALSE(hand->activeSelf()) << hand->name;
}

// Asking for the video only selects option 1; the coins arrive when the reward comes in. The
// Continue button is never pressed, so no welcome coins are mixed in, and a missing balance counts
// as 0: 0 + 5000 = 5000.
TEST_F(MainManagerTest, RewardedCoinsPayTheAmountOntoAMissingBalance) {
    OpenMenu();
    menu().GiveCoinsOnAd();
    EXPECT_EQ(RewarderAds::instance->option, 1);
    Reward(1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins, -1), 5000);
    EXPECT_TRUE(menu().RewardedCoinsPanel->activeSelf());
    EXPECT_EQ(menu().txtRewardedCoins->text, "5000 Coins has been Awarded");
    EXPECT_EQ(menu().coinsText->text, "5000/-");
    menu().btn_CloseRewardedCoins();
    EXPECT_FALSE(menu().RewardedCoinsPanel->activeSelf());
}

TEST_F(MainManagerTest, EachModeOpensItsOwnMapAndIsStored) {
    struct Case {
        int mode;
        bool campaignShown;
        const char* event;
    };
    OpenMenu();
    // Modes 1 and 2 share the timer map and its event, while mode 0 has the campaign map.
    // Returning to mode 0 at the end checks that the timer map is switched off again, not just
    // that the campaign map starts on.
    for (const Case c :
         {Case{0, true, "CampaignLevelSelectionV"}, Case{1, false, "TimerLevelSelectionV"},
          Case{2, false, "TimerLevelSelectionV"}, Case{0, true, "CampaignLevelSelectionV"}}) {
        SCOPED_TRACE(c.mode);
        menu().ShowLevelsPanel(c.mode);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Mode, -1), c.mode);
        EXPECT_EQ(menu().CurrentMode, c.mode);
        EXPECT_TRUE(menu().LevelsPanel->activeSelf());
        EXPECT_FALSE(menu().ModesPanel->activeSelf());
        EXPECT_FALSE(menu().GarageAndCars->activeSelf());
        EXPECT_EQ(menu().CampaignLevels->activeSelf(), c.campaignShown);
        EXPECT_EQ(menu().TimerLevels->activeSelf(), !c.campaignShown);
        EXPECT_EQ(events().back().name, c.event + VersionSuffix());
    }
}

// The back button depends on where the player came from: with the garage open it returns there
// silently, otherwise it reports the event and opens the main panel.
TEST_F(MainManagerTest, ModesBackReturnsToTheGarageWithoutAnEvent) {
    OpenMenu();
    menu().ShowGaragePanel(true);
    // Remembers how many events were sent before the press, so that the loop below inspects just
    // those the press caused.
    const std::size_t sent = events().size();
    menu().ModesBackBtn();
    EXPECT_TRUE(menu().GaragePanel->activeSelf());
    for (std::size_t i = sent; i < events().size(); ++i)
        EXPECT_NE(events()[i].name, "ModeSelectionBackV" + VersionSuffix());
    menu().ShowGaragePanel(false);
    // Closes the main panel as well, so that finding it active at the end proves the back button
    // opened it.
    menu().ShowMainPanel(false);
    menu().ModesBackBtn();
    EXPECT_EQ(events().back().name, "ModeSelectionBackV" + VersionSuffix());
    EXPECT_TRUE(menu().MainPanel->activeSelf());
}

// The camera slides along its local x from 0.5 in the main view to -1 in the garage. Each slide
// needs time to run, and 0.6 s is enough for it to settle.
TEST_F(MainManagerTest, GarageViewSlidesTheCameraSideways) {
    OpenMenu();
    RunFor(0.6);
    EXPECT_NEAR(menu().MainCamera->transform().localPosition().x, 0.5f, 1e-4);
    menu().ShowGaragePanel(true);
    RunFor(0.6);
    EXPECT_NEAR(menu().MainCamera->transform().localPosition().x, -1, 1e-4);
    EXPECT_TRUE(menu().GarageAndCars->activeSelf());
}

// The box slides between y = 0, on view, and y = 1000, out of view, in about one second. The panel
// around it must stay active while the box leaves, or the slide would vanish at once; it is still
// on after 0.5 s and off after 1.05 s.
TEST_F(MainManagerTest, NotEnoughCoinsBoxSlidesInAndOut) {
    OpenMenu();
    RectTransform& box = *menu().NotEnoughCoinsSmallPanel;
    menu().ShowNotEnoughCoinsPanel(true);
    EXPECT_TRUE(menu().NotEnoughCoinsPanel->activeSelf());
    RunFor(1.05);
    EXPECT_NEAR(box.anchoredPosition.y, 0, 1e-3);
    menu().ShowNotEnoughCoinsPanel(false);
    RunFor(0.5);
    EXPECT_TRUE(menu().NotEnoughCoinsPanel->activeSelf());
    RunFor(0.55);
    EXPECT_NEAR(box.anchoredPosition.y, 1000, 1e-3);
    EXPECT_FALSE(menu().NotEnoughCoinsPanel->activeSelf());
}

TEST_F(MainManagerTest, StarsReportAndOnlyFourOrFiveOpenTheStorePage) {
    OpenMenu();
    for (int star = 1; star <= 5; ++star) {
        SCOPED_TRACE(star);
        // Counting the opened addresses before each rating shows what that rating added: none for
        // 1 to 3 stars, one for 4 or 5.
        const std::size_t opened = services().openedUrls().size();
        menu().ShowRateUs();
        EXPECT_TRUE(menu().RateUsPanel->activeSelf());
        EXPECT_EQ(events().back().name, "RateUsV" + VersionSuffix());
        // The five handlers differ only by the digit in their names, so they are looked up by name
        // and invoked through the class's operation table. For star 4 that is btn_start4_pressed.
        const OpInfo* op = menu().Info().Op("btn_start" + std::to_string(star) + "_pressed");
        ASSERT_NE(op, nullptr);
        op->invoke(&menu(), {});
        EXPECT_EQ(events().back().name, "Rate" + std::to_string(star) + "StartV" + VersionSuffix());
        EXPECT_FALSE(menu().RateUsPanel->activeSelf());
        ASSERT_EQ(services().openedUrls().size(), opened + (star >= 4 ? 1 : 0));
        if (star >= 4) {
            EXPECT_NE(services().openedUrls().back().find("/store/apps/details?id=" +
                                                          Application::packageIdentifier()),
                      std::string::npos);
        }
    }
}

TEST_F(MainManagerTest, OutsideLinksReportThenOpenTheirAddresses) {
    OpenMenu();
    // The account name becomes part of the developer page's address, so it is set to a known value
    // before the link is opened.
    menu().developerAccountName = "Maker";
    menu().ShowPrivacyPolicy();
    EXPECT_EQ(events().back().name, "PrivacyPolicyV" + VersionSuffix());
    EXPECT_EQ(services().openedUrls().back(), menu().privacyPolicyURL);
    EXPECT_NE(menu().privacyPolicyURL.find("/privacy-policy/"), std::string::npos);
    menu().MoreGames();
    EXPECT_EQ(events().back().name, "MoreGamesV" + VersionSuffix());
    EXPECT_NE(services().openedUrls().back().find("/store/apps/developer?id=Maker"),
              std::string::npos);
    // Sharing hands its text to the share sheet instead of opening an address, so the package
    // identifier is looked for there.
    menu().Share();
    EXPECT_EQ(events().back().name, "ShareV" + VersionSuffix());
    ASSERT_FALSE(ShareSheet::shared().empty());
    EXPECT_NE(ShareSheet::shared().back().find(Application::packageIdentifier()),
              std::string::npos);
}

// Going back from the quit panel closes it but does not bring the main panel back, and it does not
// ask the application to quit. That request comes from QuitGame alone in this sequence.
TEST_F(MainManagerTest, QuitBackLeavesTheMainPanelHidden) {
    OpenMenu();
    menu().OnQuit();
    EXPECT_TRUE(menu().QuitPanel->activeSelf());
    EXPECT_FALSE(menu().MainPanel->activeSelf());
    EXPECT_EQ(events().back().name, "ExitMenuV" + VersionSuffix());
    menu().OnQuitBack();
    EXPECT_FALSE(menu().QuitPanel->activeSelf());
    EXPECT_FALSE(menu().MainPanel->activeSelf());
    EXPECT_TRUE(Logged("hide banner"));
    EXPECT_FALSE(services().quitRequested());
    menu().QuitGame();
    EXPECT_TRUE(services().quitRequested());
}

TEST_F(MainManagerTest, TheQuitRoutineWithBothSwitchesOffDoesNothing) {
    OpenMenu();
    menu().ShowQuitAdInterstital = false;
    menu().ShowQuitAdRect = false;
    menu().Info().Op("ShowLoadingAd_Admob_With_Large_Banner_Quit")->invoke(&menu(), {});
    // 2.5 s outlasts the two-second wait of the ad gates, so a routine that was merely waiting
    // would have shown its effect by now.
    RunFor(2.5);
    EXPECT_FALSE(menu().QuitPanel->activeSelf());
    EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
    EXPECT_FALSE(Logged("Quit calling"));
}

// The ad gates wait in real time, so a frozen game still gets through them.
TEST_F(MainManagerTest, AdGatesOpenTheirDestinationAfterTwoRealSeconds) {
    struct Case {
        const char* op;
        const char* caption;
        // A pointer to a member, because each case gets a newly opened menu and the panel must be
        // looked up in that one.
        GameObject* MainManager::*destination;
    };
    for (const Case c : {Case{"_On_LevelSelection_back", "Loading Ad", &MainManager::ModesPanel},
                         Case{"_On_Settings_Back", "Loading Ad...", &MainManager::MainPanel}}) {
        SCOPED_TRACE(c.op);
        // Restarting the fixture by hand gives each case a fresh menu, so panels left open by the
        // previous case cannot satisfy its checks.
        TearDown();
        SetUp();
        OpenMenu();
        // The main panel is the destination of the settings case, so it has to be closed first or
        // the check before the two seconds are up would find it open.
        menu().ShowMainPanel(false);
        menu().Info().Op(c.op)->invoke(&menu(), {});
        // With the time scale at 0, a wait counted in game time would never end. The checks at 1.9
        // s and 2.1 s then bracket the two real seconds.
        Time::SetTimeScale(0);
        EXPECT_TRUE(menu().LoadingAd_Panel->activeSelf());
        EXPECT_EQ(menu().LoadingAd_PanelText->text, c.caption);
        RunFor(1.9);
        EXPECT_FALSE((menu().*c.destination)->activeSelf());
        RunFor(0.2);
        EXPECT_FALSE(menu().LoadingAd_Panel->activeSelf());
        EXPECT_TRUE((menu().*c.destination)->activeSelf());
    }
}

// This path has no ad gate: the choice is stored and the loading scene, index 2, is active after a
// single frame.
TEST_F(MainManagerTest, TheStraightRoadGoesToTheLoadingSceneAtOnce) {
    OpenMenu();
    menu().OpenImpossibleLevel();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ImpossibleLevel, 0), 1);
    Frames(1);
    EXPECT_EQ(engine().activeSceneIndex(), 2);
}

TEST_F(MainManagerTest, SmallSettersWriteTheirKeysAndTexts) {
    PlayerPrefs::SetInt(keys::Buy2TimesWatched, 1);
    OpenMenu();
    menu().SetTextTimesWatched();
    EXPECT_EQ(menu().Buy2TimesWatchedText->text, "1/2");
    menu().CLearTutorial();
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::FirstTimeTutorial));
    // Together with the key's presence, the odd default of 9 shows that a real 0 was stored.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FirstTimeTutorial, 9), 0);
    menu().Show(true);
    EXPECT_TRUE(menu().RateUsPanel->activeSelf());
}

// Banners are native views over the game: small and long at the top right, large at the bottom
// right, sized in density-independent units.
TEST_F(MainManagerTest, NoMenuButtonLiesUnderABannerPlace) {
    struct Device {
        int width, height;
        float dpi;
    };
    for (const Device d :
         {Device{1920, 1080, 160}, Device{1280, 720, 160}, Device{2560, 1440, 240}}) {
        SCOPED_TRACE(std::to_string(d.width) + "x" + std::to_string(d.height));
        TearDown();
        SetUp();
        // The screen size is set after the fixture restarts and before the menu opens, so the menu
        // is laid out for this device.
        Screen::Set(d.width, d.height, d.dpi);
        OpenMenu();
        // Banner sizes are given for 160 dpi and grow with density. At 240 dpi k is 1.5, so the
        // small and long banner place measures 1092 by 75 pixels and the large one 450 by 375.
        const float k = d.dpi / 160;
        const float w = static_cast<float>(d.width), h = static_cast<float>(d.height);
        // Rectangles are measured from the bottom left corner, so y = 0 is the bottom edge. On the
        // 2560 by 1440 device the top place starts at (1468, 1365) and the bottom one at (2110,
        // 0).
        const ScreenRect banners[] = {{w - 728 * k, h - 50 * k, 728 * k, 50 * k},
                                      {w - 300 * k, 0, 300 * k, 250 * k}};
        std::vector<Button*> buttons;
        for (GameObject* root : engine().roots()) root->GetComponentsInChildren(buttons, true);
        // Guards the loop below, which would pass without checking anything if the search found
        // few or no buttons.
        ASSERT_GT(buttons.size(), 120u);
        for (Button* b : buttons) {
            const ScreenRect r =
                b->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen();
            for (const ScreenRect& banner : banners) {
                // The comparisons are strict, so rectangles that only share an edge do not
                // overlap. On a 1080-pixel-high screen at 160 dpi, a button ending at y = 1030
                // just clears the top banner, which begins there.
                const bool overlaps = r.x < banner.x + banner.width && banner.x < r.x + r.width &&
                                      r.y < banner.y + banner.height && banner.y < r.y + r.height;
                EXPECT_FALSE(overlaps)
                    << b->gameObject().parent()->name << "/" << b->gameObject().name;
            }
        }
    }
    // The screen settings are shared by the whole program, so they are put back for the tests that
    // follow.
    Screen::Set(1920, 1080, 160);
}

// The menu's, the garage's and the maps' rewards are bound to their owners; once the menu scene
// has gone a late video pays none of them (and reaches no freed owner).
TEST_F(MainManagerTest, AVideoWatchedAfterTheMenuHasGonePaysNothing) {
    OpenMenu();
    LoadScene(2);
    // The balance is set after the scene change, so 10 is the amount a late reward would have to
    // alter, whatever the menu stored earlier.
    PlayerPrefs::SetInt(keys::Coins, 10);
    // The unlocked levels are recorded before the rewards and compared afterwards; a missing key
    // reads as 1 both times.
    const int campaign = PlayerPrefs::GetInt(keys::CampaignUnlockedLevels, 1);
    const int timer = PlayerPrefs::GetInt(keys::TimerUnlockedLevels, 1);
    for (int code : {reward_code::FreeCoins, reward_code::CampaignLevel, reward_code::TimerLevel,
                     reward_code::Car3, reward_code::Car4, reward_code::Car5, reward_code::Car6,
                     reward_code::Car7}) {
        Reward(code);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Coins, 0), 10) << code;
    }
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignUnlockedLevels, 1), campaign);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::TimerUnlockedLevels, 1), timer);
    // Cars 3 to 7 match the five car rewards above. Neither a watch count nor an unlock may have
    // been stored for them, so a video is not even counted towards a car.
    for (int car = 3; car <= 7; ++car) {
        EXPECT_FALSE(PlayerPrefs::HasKey(keys::BuyTimesWatched(car))) << car;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::CarLock(car), 0), 0) << car;
    }
}

}  // namespace
}  // namespace sky::testing

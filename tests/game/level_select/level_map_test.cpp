// The two level maps over the real menu scene: build, chapters, video offer, unlocks, upper end.
#include <string>

#include "../frontend/menu_fixture.h"
#include "frontend/icon_glyphs.h"

namespace sky::testing {
namespace {

// Runs a test body once per map: the maps are twins and must both keep every rule.
struct MapCase {
    // The component's class name, which is also the prefix of its listener names on the buttons.
    const char* name;
    std::string_view unlockedKey;
    // Identifies the reward for this map. The fixture also uses it to tell the two maps apart, so
    // the two codes must differ.
    int rewardCode;
    // Whether the second button already has its badge when the menu opens, before the level panel
    // is shown.
    bool badgeAtStart;
};
const MapCase kCampaign{"LevelController", keys::CampaignUnlockedLevels, 2, true};
const MapCase kTimer{"LevelControllerTimerMode", keys::TimerUnlockedLevels, 12, false};

// Elements count from 0 and levels from 1, so button(1) is level 2. A stored count n leaves
// elements 0 to n open, which is why a count of 1 gives two open levels and 59 gives all sixty.
class LevelMapTest : public MenuFixture, public ::testing::WithParamInterface<MapCase> {
  protected:
    LevelMap& map() {
        if (GetParam().rewardCode == kCampaign.rewardCode) return campaign();
        return timer();
    }
    // The number ShowLevelsPanel takes to choose the map: 0 for the campaign, 1 for the timer.
    int mode() const { return GetParam().rewardCode == kCampaign.rewardCode ? 0 : 1; }
    // Stores the count before the menu opens, so the first build of the map already works from it.
    void OpenWithCount(int unlocked) {
        PlayerPrefs::SetInt(GetParam().unlockedKey, unlocked);
        OpenMenu();
    }
    Button& button(int element) { return *map().levelButtons.at(element); }
    std::string label(int element) {
        // Takes the first Text found below the button. The badge carries a Text of its own, so
        // this relies on the label being found before it.
        return button(element).gameObject().GetComponentInChildren<Text>()->text;
    }
    bool locked(int element) { return map().LockedLevel.at(element)->activeSelf(); }
    // Listener names have the form "LevelController.NextLevelNumber"; the empty value stands for a
    // listener without an argument.
    bool Binds(int element, const char* op) {
        return button(element).Binds(std::string(GetParam().name) + "." + op, {});
    }
    // Binds only tells whether a listener is there. Counting catches one added twice, which would
    // run its action twice for a single press.
    int CountBinds(int element, const char* op) {
        int n = 0;
        for (const auto& l : button(element).onClick.listeners())
            n += l.name == std::string(GetParam().name) + "." + op;
        return n;
    }
    // Null when the button has no badge, so the tests use the pointer itself as the answer.
    GameObject* badgeOn(int element) { return button(element).gameObject().FindChild("AD"); }
    int badges() {
        int n = 0;
        for (Button* b : map().levelButtons) n += b->gameObject().FindChild("AD") != nullptr;
        return n;
    }
    // Returns -1 when no page is active, a valid state for a negative count.
    int shownPage() {
        int shown = -1;
        for (int c = 0; c < LevelMap::kChapters; ++c)
            if (map().chapter[c]->activeSelf()) {
                // A non-fatal check is needed here, because the fatal ASSERT macros do not compile
                // in a function that returns a value.
                EXPECT_EQ(shown, -1) << "two pages shown";
                shown = c;
            }
        return shown;
    }
};

TEST_P(LevelMapTest, FirstStartShowsTwoNumberedLevelsOnTheFirstPage) {
    OpenMenu();
    EXPECT_TRUE(Logged("The value of Unlocked Levels in Level Controller is 1"));
    EXPECT_EQ(label(0), "1");
    EXPECT_EQ(label(1), "2");
    EXPECT_FALSE(locked(0));
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(locked(2));
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(map().previous->interactable);
    EXPECT_TRUE(map().next->interactable);
    // The maps differ here: at first start only the campaign already has the badge on level 2.
    EXPECT_EQ(badgeOn(1) != nullptr, GetParam().badgeAtStart);
    // Every button carries the start listener and its level-number binding.
    for (int i = 0; i < LevelMap::kLevels; ++i) {
        EXPECT_TRUE(Binds(i, "LevelNumber")) << i;
        EXPECT_TRUE(
            button(i).Binds("GettingLevelNumber.Btn_OnClickToGetCurrentLevel", Value(i + 1)));
    }
}

// A page holds ten levels, so a count of 35 opens page 35 / 10 = 3. The previous button is off on
// page 0 and the next button on page 5.
TEST_P(LevelMapTest, ChapterFollowsTheCountWithPagingLimits) {
    struct Case {
        int unlocked;
        int page;
        bool previous, next;
    };
    for (const Case c : {Case{9, 0, false, true}, Case{10, 1, true, true}, Case{35, 3, true, true},
                         Case{50, 5, true, false}, Case{59, 5, true, false}}) {
        SCOPED_TRACE(c.unlocked);
        // The framework sets up only once per test, so each case restarts the fixture by hand;
        // otherwise it would inherit the stored count and the open menu of the case before.
        TearDown();
        SetUp();
        OpenWithCount(c.unlocked);
        menu().ShowLevelsPanel(mode());
        EXPECT_EQ(shownPage(), c.page);
        EXPECT_EQ(map().previous->interactable, c.previous);
        EXPECT_EQ(map().next->interactable, c.next);
    }
}

TEST_P(LevelMapTest, PagingStopsAtBothEnds) {
    OpenMenu();
    map().Btn_Previous();
    EXPECT_EQ(shownPage(), 0);
    // Five steps reach page 5 from page 0; the other two must change nothing.
    for (int i = 0; i < 7; ++i) map().Btn_Next();
    EXPECT_EQ(shownPage(), 5);
    EXPECT_FALSE(map().next->interactable);
    map().Btn_Previous();
    EXPECT_EQ(shownPage(), 4);
    EXPECT_TRUE(map().next->interactable);
}

TEST_P(LevelMapTest, OpeningThePanelOffersTheNextLevelForAVideo) {
    OpenMenu();
    // Whether a video is ready is set before the panel is shown, because showing the panel is what
    // puts the offer on the button.
    SetVideoLoaded(true);
    menu().ShowLevelsPanel(mode());
    menu().ShowLevelsPanel(mode());
    const Text& text = *button(1).gameObject().GetComponentInChildren<Text>();
    EXPECT_EQ(text.text, "WATCH VIDEO\nTO UNLOCK");
    // The two-line offer has a fixed font size, and best fit is off so that it cannot change that
    // size.
    EXPECT_EQ(text.fontSize, 18);
    EXPECT_FALSE(text.resizeTextForBestFit);
    EXPECT_TRUE(button(1).interactable);
    // The start listener must be gone, or a press would start the level as well as ask for the
    // video.
    EXPECT_FALSE(Binds(1, "LevelNumber"));
    // Reopening the panel never doubles the video request.
    EXPECT_EQ(CountBinds(1, "NextLevelNumber"), 1);
    ASSERT_NE(badgeOn(1), nullptr);
    EXPECT_EQ(badges(), 1);
    const Text& badge = *badgeOn(1)->GetComponent<Text>();
    EXPECT_EQ(badge.text, "AD");
    EXPECT_EQ(badge.color, (Color{1, 0, 0, 1}));
    // What players see of it: the video mark, a glyph of the icon font.
    const GameObject* mark = badgeOn(1)->FindChild("Video/Icon");
    ASSERT_NE(mark, nullptr);
    EXPECT_EQ(mark->GetComponent<Text>()->text, ui::icon::kVideo);
    EXPECT_EQ(mark->GetComponent<Text>()->font, "icons");
    // The badge keeps its place as a fraction of the 200-unit button.
    const auto& rect = *badgeOn(1)->GetComponent<RectTransform>();
    // The expected edges are 0.5 + 35 / 200 = 0.675 and 0.5 + 60 / 200 = 0.8. With a zero
    // sizeDelta the size comes from the anchors alone, so the badge scales with its button.
    EXPECT_NEAR(rect.anchorMin.x, 0.5f + 35.0f / 200, 1e-5);
    EXPECT_NEAR(rect.anchorMax.y, 0.5f + 60.0f / 200, 1e-5);
    EXPECT_EQ(rect.sizeDelta, (Vec2{0, 0}));

    map().NextLevelNumber();
    // The ad object remembers which reward was asked for, 2 or 12, so that the finished video can
    // be credited to the right map.
    EXPECT_EQ(RewarderAds::instance->option, GetParam().rewardCode);
}

TEST_P(LevelMapTest, WithoutAVideoTheOfferWaitsDisabled) {
    OpenMenu();
    SetVideoLoaded(false);
    menu().ShowLevelsPanel(mode());
    EXPECT_FALSE(button(1).interactable);
    EXPECT_EQ(label(1), "WATCH VIDEO\nTO UNLOCK");
    // The ordinary start listener stays bound in this state; it is the disabled button that holds
    // back a press.
    EXPECT_TRUE(Binds(1, "LevelNumber"));
    EXPECT_NE(badgeOn(1), nullptr);
}

TEST_P(LevelMapTest, AWatchedVideoUnlocksOneLevelOfThisMapOnly) {
    OpenMenu();
    SetVideoLoaded(true);
    menu().ShowLevelsPanel(mode());
    Reward(GetParam().rewardCode);
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().unlockedKey, 1), 2);
    // The other map's key is read with a default of 1, so a missing key and an untouched count
    // both pass.
    const std::string_view other =
        mode() == 0 ? keys::TimerUnlockedLevels : keys::CampaignUnlockedLevels;
    EXPECT_EQ(PlayerPrefs::GetInt(other, 1), 1);
    EXPECT_EQ(label(1), "2");
    // The start listener comes back exactly once, and the video request moves on to the next
    // button.
    EXPECT_EQ(CountBinds(1, "LevelNumber"), 1);
    EXPECT_FALSE(Binds(1, "NextLevelNumber"));
    EXPECT_EQ(label(2), "WATCH VIDEO\nTO UNLOCK");
    EXPECT_FALSE(locked(2));
    EXPECT_EQ(CountBinds(2, "NextLevelNumber"), 1);
    EXPECT_FALSE(Binds(2, "LevelNumber"));
    // The old badge is looked for only after a frame has passed, which gives a deferred removal
    // time to finish.
    Frames(1);
    EXPECT_EQ(badgeOn(1), nullptr);
    EXPECT_NE(badgeOn(2), nullptr);
    EXPECT_EQ(badges(), 1);
}

TEST_P(LevelMapTest, AllLevelsUnlockedMakesSixtyPlayableLevels) {
    PlayerPrefs::SetInt(keys::AllLevelsUnlocked, 1);
    OpenWithCount(75);
    // The stored 75 is brought down to 59, the index of the last button.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().unlockedKey, 1), 59);
    for (int i = 0; i < LevelMap::kLevels; ++i) {
        EXPECT_EQ(label(i), std::to_string(i + 1));
        EXPECT_FALSE(locked(i));
    }
    SetVideoLoaded(true);
    menu().ShowLevelsPanel(mode());
    EXPECT_EQ(label(59), "60");
    EXPECT_TRUE(Binds(59, "LevelNumber"));
    // At a count of 59 the last button still follows the video state: playable with one loaded,
    // disabled and badged without one. Counts of 60 and above no longer do this.
    SetVideoLoaded(false);
    menu().ShowLevelsPanel(mode());
    EXPECT_FALSE(button(59).interactable);
    EXPECT_NE(badgeOn(59), nullptr);
}

// Past the last button: every level playable, no offer, no badge, the last page.
TEST_P(LevelMapTest, CountsPastTheLastButtonShowEveryLevelPlayable) {
    // 60 is the first count past the last index, 59; the others show that nothing changes further
    // out.
    for (int unlocked : {60, 61, 1000}) {
        SCOPED_TRACE(unlocked);
        TearDown();
        SetUp();
        OpenWithCount(unlocked);
        for (int i = 0; i < LevelMap::kLevels; ++i) EXPECT_FALSE(locked(i));
        // Both video states are tried because neither may bring the offer back once every level is
        // open.
        for (bool video : {true, false}) {
            SetVideoLoaded(video);
            menu().ShowLevelsPanel(mode());
            Frames(1);
            EXPECT_EQ(shownPage(), 5);
            EXPECT_EQ(badges(), 0);
            EXPECT_TRUE(button(59).interactable);
            EXPECT_EQ(label(59), "60");
        }
    }
}

TEST_P(LevelMapTest, AVideoOnTheLastLevelRaisesTheCountWithoutAnOffer) {
    OpenWithCount(59);
    Reward(GetParam().rewardCode);
    Frames(1);
    // The reward still raises 59 to 60, but there is no element 60 to carry the next offer.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().unlockedKey, 1), 60);
    EXPECT_EQ(badges(), 0);
    EXPECT_EQ(shownPage(), 5);
    EXPECT_TRUE(Binds(59, "LevelNumber"));
}

TEST_P(LevelMapTest, ANegativeCountShowsNoPageAndKeepsEveryLock) {
    OpenWithCount(-3);
    menu().ShowLevelsPanel(mode());
    // One reward lifts the count only from -3 to -2, so it is still negative and no page or level
    // may open.
    Reward(GetParam().rewardCode);
    EXPECT_EQ(shownPage(), -1);
    EXPECT_TRUE(locked(0));
    EXPECT_EQ(badges(), 0);
}

TEST_P(LevelMapTest, UnlockAllOpensEveryButtonAndTheLastPage) {
    OpenMenu();
    map().UnlocKAllLevels();
    // Only this flag is stored; the unlocked count itself is still 1 at the end of the test.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::AllLevelsUnlocked, 0), 1);
    EXPECT_EQ(shownPage(), 5);
    for (int i = 0; i < LevelMap::kLevels; ++i) {
        EXPECT_FALSE(locked(i));
        EXPECT_TRUE(button(i).interactable);
    }
    // Labels wait for the next build of the map.
    EXPECT_EQ(PlayerPrefs::GetInt(GetParam().unlockedKey, 1), 1);
}

TEST_P(LevelMapTest, ALockTakesThePressesOfItsButton) {
    OpenMenu();
    menu().Btn_Continue();
    menu().ShowLevelsPanel(mode());
    // The centres are taken in screen space, so the look-up meets whatever lies on top, as a real
    // press would.
    const Vec2 open =
        button(0).gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen().center();
    const Vec2 shut =
        button(2).gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen().center();
    EXPECT_EQ(EventSystem::ButtonAt(open), &button(0));
    // No button at all is found, so the lock itself stops the press instead of passing it to the
    // button beneath.
    EXPECT_EQ(EventSystem::ButtonAt(shut), nullptr);
    // The tutorial hand over level 1 is never hit.
    ASSERT_TRUE(menu().LevelHand->activeInHierarchy());
    const Vec2 hand =
        menu().LevelHand->GetComponent<RectTransform>()->ScreenRectOnScreen().center();
    // Everything under the point is checked, not just the topmost object, so the hand may not even
    // appear lower in the list.
    for (GameObject* hit : EventSystem::RaycastAll(hand)) EXPECT_NE(hit, menu().LevelHand);
}

TEST_P(LevelMapTest, ChoosingALevelRecordsItAndLoadsTheLoadingScene) {
    OpenMenu();
    const float wait = mode() == 0 ? 4.0f : 3.0f;
    menu().ShowLevelsPanel(mode());
    // Time is stopped first to show that choosing a level starts it again; otherwise the timed
    // wait could not run out.
    Time::SetTimeScale(0);
    // Runs every listener on the button, so the level number and the scene change are tested
    // together.
    button(1).onClick.Invoke();
    // Both current-level keys receive the number, whichever map was used.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CampaignCurrentLevel, 0), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::TimerCurrentLevel, 0), 2);
    ASSERT_FALSE(events().empty());
    EXPECT_EQ(events().back().name, "SelctedLevelV" + VersionSuffix());
    EXPECT_EQ(events().back().value, 2);
    EXPECT_FALSE(map().LevelSelection_Canvas->activeSelf());
    EXPECT_TRUE(map().LoadingPanel->activeSelf());
    EXPECT_EQ(Time::timeScale(), 1);
    // For the campaign this checks at 3.9 seconds that the menu is still active, and after the
    // next step, at 4.1, that the loading scene is.
    RunFor(wait - 0.1);
    EXPECT_EQ(engine().activeSceneIndex(), 1);
    RunFor(0.2);
    EXPECT_EQ(engine().activeSceneIndex(), 2);
}

// The map's name becomes the end of each test name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(BothMaps, LevelMapTest, ::testing::Values(kCampaign, kTimer),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevelMapChapters, PageOfACount) {
    struct Case {
        int unlocked, page;
    };
    // Plain division would turn -1 / 10 into 0 and show the first page, so negative counts need a
    // rule of their own. At the other end the largest int is held to page 5.
    for (const Case c : {Case{-1, -1}, Case{0, 0}, Case{9, 0}, Case{10, 1}, Case{49, 4},
                         Case{50, 5}, Case{59, 5}, Case{60, 5}, Case{2147483647, 5}})
        EXPECT_EQ(LevelMap::ChapterFor(c.unlocked), c.page) << c.unlocked;
}

}  // namespace
}  // namespace sky::testing

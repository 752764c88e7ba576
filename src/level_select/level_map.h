// What the campaign and timer-mode level maps share: chapters, locks, the video offer and its
// badge.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frontend/level_map_focus.h"
#include "frontend/menu_context.h"
#include "platform/core/core.h"
#include "platform/ui/ui.h"

namespace sky {

class LevelMap : public Component, public LevelMapFocus {
  public:
    static constexpr int kLevels = 60;
    static constexpr int kChapters = 6;
    static constexpr int kLevelsPerChapter = 10;
    // The unlocked count that "AllLevelsUnlocked" sets: level 60 is then the next level.
    static constexpr int kAllUnlockedCount = 59;
    static constexpr std::string_view kVideoOfferText = "WATCH VIDEO\nTO UNLOCK";
    static constexpr int kNumberFontSize = 50;
    static constexpr int kOfferFontSize = 18;

    GameObject* LoadingPanel = nullptr;
    // Element i is level i + 1; each button has a child label.
    std::vector<Button*> levelButtons;
    // The lock laid over each button, in the same order.
    std::vector<GameObject*> LockedLevel;
    GameObject* LevelSelection_Canvas = nullptr;
    Button* previous = nullptr;
    Button* next = nullptr;
    // Page c holds levels 10c + 1 to 10c + 10.
    std::vector<GameObject*> chapter;
    std::string myFont = "default";
    // The menu whose tutorial hand the first page shows, the ads and the rewarded-ad pair.
    MenuContext* context = nullptr;

    void Awake() override;
    void Start() override;

    void FocusToCurrentLevel() override;
    void OpenCurrentChapter();
    void Btn_Next();
    void Btn_Previous();
    void LevelNumber();
    void NextLevelNumber();
    bool CheckRewardedLoaded() const;
    void Btn_WatchVideoToUnlock();
    void UnlocKAllLevels();

    // The page a count shows: N div 10 for 0 to 59, the last page for 60 or more (every level
    // is then playable), none (-1) for a negative count.
    static int ChapterFor(int unlocked);

  protected:
    struct Rules {
        std::string_view unlockedKey;
        int rewardCode;
        float startWaitSeconds;  // real time from the choice to the loading scene
        bool badgeAtStart;
        bool bestFitOffAtStart;
    };
    explicit LevelMap(const Rules& rules) : rules_(rules) {}

    // Each map's own shared page number.
    virtual int& Index() const = 0;

    void hideOtherChapters();
    Routine ShowingLargeAdmobBannerWithSmallBannerANDInterstitial();
    static void Anchor(RectTransform& rect);

    // One description for both maps: only the class, array names and statics differ.
    template <class T>
    static ClassInfo DescribeMap(const char* name, const char* buttons, const char* locks,
                                 T** instance, int* index) {
        return Describe<T>(name)
            .Static("instance", instance)
            .Field("LoadingPanel", &LevelMap::LoadingPanel)
            .Field(buttons, &LevelMap::levelButtons)
            .Field(locks, &LevelMap::LockedLevel)
            .Field("LevelSelection_Canvas", &LevelMap::LevelSelection_Canvas)
            .Field("previous", &LevelMap::previous)
            .Field("next", &LevelMap::next)
            .Field("chapter", &LevelMap::chapter)
            .Static("index", index)
            .Field("textObject", &LevelMap::textObject)
            .Field("myFont", &LevelMap::myFont)
            .Field("context", &LevelMap::context)
            .Op("FocusToCurrentLeevel", &LevelMap::FocusToCurrentLevel)
            .Op("OpenCurrentChapter", &LevelMap::OpenCurrentChapter)
            .Op("hideOtherChapters", &LevelMap::hideOtherChapters)
            .Op("Btn_Next", &LevelMap::Btn_Next)
            .Op("Btn_Previous", &LevelMap::Btn_Previous)
            .Op("LevelNumber", &LevelMap::LevelNumber)
            .Op("NextLevelNumber", &LevelMap::NextLevelNumber)
            .Op("Btn_WatchVideoToUnlock", &LevelMap::Btn_WatchVideoToUnlock)
            .Op("UnlocKAllLevels", &LevelMap::UnlocKAllLevels)
            .Op("ShowingLargeAdmobBannerWithSmallBannerANDInterstitial",
                &LevelMap::ShowingLargeAdmobBannerWithSmallBannerANDInterstitial);
    }

    // The current "AD" badge; at most one per map.
    GameObject* textObject = nullptr;

  private:
    bool InRange(int element) const;
    Text* LabelOf(int element) const;
    void SetLockActive(int element, bool on);
    void ShowNumber(int element);
    void ShowVideoOffer(int element);
    // Leaves exactly one start listener on the button: LevelNumber or NextLevelNumber.
    void SetStartListener(int element, std::string_view op);
    void TutorialHandStep();
    void ShowPage(int page, bool withHand);
    void SelectChapter(int unlocked, bool withHand);
    void ReplaceBadge(int element);
    static void VideoMark(GameObject& badge);

    Rules rules_;
};

}  // namespace sky

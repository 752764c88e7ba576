// Level maps: building from the stored count, chapter selection and paging.
#include "level_select/level_map.h"

#include <algorithm>

#include "frontend/main_manager.h"
#include "frontend/menu_context.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"

namespace sky {

namespace {

// Pages count from 0, so the six chapters end at page 5; the clamp in ChapterFor and the limits of
// both arrows rest on this value.
constexpr int kLastPage = LevelMap::kChapters - 1;

}  // namespace

// Integer division picks the page: 9 gives page 0 and 10 gives page 1. A count of 60 would give 6
// and is held at 5. The negative test has to come first, because -5 / 10 truncates to 0 and would
// show the first page.
int LevelMap::ChapterFor(int unlocked) {
    if (unlocked < 0) return -1;
    return std::min(unlocked / kLevelsPerChapter, kLastPage);
}

// The bounds are tested before the lookup, and an empty slot also counts as out of range, so after
// a true result the button can be dereferenced.
bool LevelMap::InRange(int element) const {
    return element >= 0 && element < static_cast<int>(levelButtons.size()) &&
           levelButtons[static_cast<std::size_t>(element)];
}

Text* LevelMap::LabelOf(int element) const {
    if (!InRange(element)) return nullptr;
    return levelButtons[static_cast<std::size_t>(element)]
        ->gameObject()
        .GetComponentInChildren<Text>(true);
}

// The bounds come from LockedLevel, not levelButtons, so the two lists may differ in length; an
// element outside it or an empty slot is ignored.
void LevelMap::SetLockActive(int element, bool on) {
    if (element < 0 || element >= static_cast<int>(LockedLevel.size())) return;
    if (GameObject* lock = LockedLevel[static_cast<std::size_t>(element)]) lock->SetActive(on);
}

// Restores the font size along with the text, since ShowVideoOffer leaves the label at the smaller
// size.
void LevelMap::ShowNumber(int element) {
    if (Text* label = LabelOf(element)) {
        label->fontSize = kNumberFontSize;
        label->text = std::to_string(element + 1);
    }
}

void LevelMap::ShowVideoOffer(int element) {
    if (Text* label = LabelOf(element)) {
        label->text = std::string(kVideoOfferText);
        label->fontSize = kOfferFontSize;
        label->resizeTextForBestFit = false;
        label->horizontalOverflow = Text::HorizontalOverflow::Wrap;
        label->verticalOverflow = Text::VerticalOverflow::Truncate;
    }
}

void LevelMap::hideOtherChapters() {
    for (GameObject* page : chapter)
        if (page) page->SetActive(false);
}

void LevelMap::TutorialHandStep() {
    GameObject* hand = context->mainManager->LevelHand;
    if (!hand) return;
    if (PlayerPrefs::GetInt(keys::Tutorial, 0) == 0 && !hand->activeSelf()) hand->SetActive(true);
}

// Only turns a page on, so callers hide the other pages first. The arrows are set even when the
// page object itself is absent.
void LevelMap::ShowPage(int page, bool withHand) {
    if (page < 0 || page > kLastPage) return;
    if (page == 0 && withHand) TutorialHandStep();
    if (page < static_cast<int>(chapter.size()) && chapter[static_cast<std::size_t>(page)])
        chapter[static_cast<std::size_t>(page)]->SetActive(true);
    previous->interactable = page > 0;
    next->interactable = page < kLastPage;
}

// A negative count leaves all pages hidden and keeps the stored page number and the arrows as they
// were.
void LevelMap::SelectChapter(int unlocked, bool withHand) {
    hideOtherChapters();
    const int page = ChapterFor(unlocked);
    if (page < 0) return;
    Index() = page;
    ShowPage(page, withHand);
}

void LevelMap::Awake() {
    RequireWired(*this, "context", context);
    RequireWired(*this, "LoadingPanel", LoadingPanel);
    RequireWired(*this, "LevelSelection_Canvas", LevelSelection_Canvas);
    RequireWired(*this, "previous", previous);
    RequireWired(*this, "next", next);
}

void LevelMap::Start() {
    // Must run before the count is read below, so that this start already sees the raised value.
    if (PlayerPrefs::GetInt(keys::AllLevelsUnlocked, 0) == 1)
        PlayerPrefs::SetInt(rules_.unlockedKey, kAllUnlockedCount);
    hideOtherChapters();
    const int n = PlayerPrefs::GetInt(rules_.unlockedKey, 1);
    DevLog::Write("The value of Unlocked Levels in Level Controller is " + std::to_string(n));
    for (std::size_t i = 0; i < levelButtons.size(); ++i) {
        if (!levelButtons[i]) continue;
        levelButtons[i]->onClick.AddListener(*this, "LevelNumber");
        if (rules_.bestFitOffAtStart)
            if (Text* label = LabelOf(static_cast<int>(i))) label->resizeTextForBestFit = false;
    }
    // A count past the last button shows every level playable.
    const int last = std::min(n, static_cast<int>(levelButtons.size()) - 1);
    // With a count of 3, elements 0 to 3 lose their locks and read 1 to 4. A negative count skips
    // the loop.
    for (int i = 0; i <= last; ++i) {
        SetLockActive(i, false);
        ShowNumber(i);
    }
    SetLockActive(n, false);
    SelectChapter(n, false);
    if (rules_.badgeAtStart) ReplaceBadge(n);
}

void LevelMap::FocusToCurrentLevel() {
    const int n = PlayerPrefs::GetInt(rules_.unlockedKey, 1);
    SelectChapter(n, true);
    // With a video ready, element n can be tapped and leads to NextLevelNumber. Without one it
    // still carries the offer text but is disabled.
    if (CheckRewardedLoaded()) {
        // This return also skips ReplaceBadge, so a badge that is already there stays.
        if (n >= kAllUnlockedCount) return;
        if (InRange(n)) {
            SetLockActive(n, false);
            levelButtons[static_cast<std::size_t>(n)]->interactable = true;
            ShowVideoOffer(n);
            SetStartListener(n, "NextLevelNumber");
        }
    } else if (InRange(n)) {
        levelButtons[static_cast<std::size_t>(n)]->interactable = false;
        ShowVideoOffer(n);
    }
    ReplaceBadge(n);
}

void LevelMap::OpenCurrentChapter() {
    hideOtherChapters();
    ShowPage(Index(), true);
}

void LevelMap::Btn_Next() {
    TutorialHandStep();
    if (Index() < kLastPage) {
        ++Index();
        OpenCurrentChapter();
    } else {
        // On the last page nothing is redrawn; the page number is only held at its limit.
        Index() = kLastPage;
    }
}

void LevelMap::Btn_Previous() {
    if (Index() > 0) {
        --Index();
        OpenCurrentChapter();
    } else {
        Index() = 0;
    }
}

}  // namespace sky

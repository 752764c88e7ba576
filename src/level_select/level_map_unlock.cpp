// Level maps: the video offer and its unlock, unlocking everything, the "AD" badge, level start.
#include <algorithm>

#include "ads/admob_rewarded_ads.h"
#include "ads/rewarder_ads.h"
#include "ads/tarnwick_ad.h"
#include "frontend/icon_glyphs.h"
#include "frontend/menu_context.h"
#include "level_select/level_map.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"
#include "progress/keys.h"
#include "progress/progress.h"

namespace sky {

namespace {

// Keeps every other listener (the level-number binding of the scene set-up) in its place.
void RemoveListener(Button& button, const std::string& name) {
    // The survivors are copied out before the list is cleared, then added back in the same order
    // with their name, callable and argument.
    std::vector<Button::Listener> kept;
    for (const Button::Listener& l : button.onClick.listeners())
        if (l.name != name) kept.push_back(l);
    button.onClick.RemoveAllListeners();
    for (Button::Listener& l : kept) button.onClick.AddListener(l.name, l.run, l.arg);
}

}  // namespace

// Both possible start listeners go before one is added, so repeated calls do not stack up and one
// tap cannot both start the level and ask for the video. The names carry the class name as a
// prefix, so each map removes only its own bindings.
void LevelMap::SetStartListener(int element, std::string_view op) {
    if (!InRange(element)) return;
    Button& button = *levelButtons[static_cast<std::size_t>(element)];
    const std::string prefix = Info().name + ".";
    RemoveListener(button, prefix + "LevelNumber");
    RemoveListener(button, prefix + "NextLevelNumber");
    button.onClick.AddListener(*this, op);
}

bool LevelMap::CheckRewardedLoaded() const {
    return context->admobRewardedAds->isRewardedLoaded;
}

// Unlike LevelNumber, this leaves the map open and loads no scene; it asks for the video and
// records this map's reward code.
void LevelMap::NextLevelNumber() {
    context->rewarderAds->ViewRewarded_Admob();
    context->rewarderAds->option = rules_.rewardCode;
}

// Moves the offer on by one level. With a stored count of 12, element 12 becomes an ordinary
// level, 13 is stored, and element 13 takes over the offer and the badge.
void LevelMap::Btn_WatchVideoToUnlock() {
    const int n = PlayerPrefs::GetInt(rules_.unlockedKey, 1);
    const int last = std::min(n, static_cast<int>(levelButtons.size()) - 1);
    // The range includes n, whose label may still hold the offer text and goes back to its number
    // here.
    for (int i = 1; i <= last; ++i) {
        SetLockActive(i, false);
        ShowNumber(i);
    }
    SetStartListener(n, "LevelNumber");
    const int unlocked = progress::SaturatingAdd(n, 1);
    PlayerPrefs::SetInt(rules_.unlockedKey, unlocked);
    // Uses the new count, so the page can turn: going from 19 to 20 moves from page 1 to page 2.
    SelectChapter(unlocked, false);
    // A count without a button, such as 60 with 60 buttons, gets no offer, and ReplaceBadge then
    // only removes the old badge.
    if (InRange(unlocked)) {
        SetLockActive(unlocked, false);
        levelButtons[static_cast<std::size_t>(unlocked)]->interactable = true;
        ShowVideoOffer(unlocked);
        SetStartListener(unlocked, "NextLevelNumber");
    }
    ReplaceBadge(unlocked);
}

void LevelMap::UnlocKAllLevels() {
    // Only the flag is stored here; Start turns it into the unlocked count the next time it runs.
    PlayerPrefs::SetInt(keys::AllLevelsUnlocked, 1);
    for (GameObject* lock : LockedLevel)
        if (lock) lock->SetActive(false);
    for (Button* button : levelButtons)
        if (button) button->interactable = true;
    // Set before OpenCurrentChapter, which shows whichever page this number names.
    Index() = kChapters - 1;
    OpenCurrentChapter();
}

void LevelMap::LevelNumber() {
    LevelSelection_Canvas->SetActive(false);
    StartCoroutine(ShowingLargeAdmobBannerWithSmallBannerANDInterstitial());
}

Routine LevelMap::ShowingLargeAdmobBannerWithSmallBannerANDInterstitial() {
    Time::SetTimeScale(1);
    LoadingPanel->SetActive(true);
    context->tarnwickAd->ShowLargeAdmobBanner();
    context->tarnwickAd->HideSmallBanner();
    // Counts real seconds, so the delay does not depend on the time scale.
    co_await WaitForSecondsRealtime{rules_.startWaitSeconds};
    Engine::Get().LoadScene(2);
}

void LevelMap::ReplaceBadge(int element) {
    // The old badge goes first, which keeps at most one per map. The pointer is cleared at once
    // because the return below would otherwise leave it on a destroyed object.
    GameObject::Destroy(textObject);
    textObject = nullptr;
    // Past the last button there is no next level to mark.
    if (!InRange(element)) return;
    GameObject& badge = GameObject::Create("AD");
    textObject = &badge;
    badge.SetParent(&levelButtons[static_cast<std::size_t>(element)]->gameObject(), true);
    auto& label = badge.AddComponent<Text>();
    label.text = "AD";
    label.color = {1, 0, 0, 1};
    label.fontSize = kOfferFontSize;
    label.font = myFont;
    auto& rect = badge.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    // Measured from the button's centre, these offsets make a box 40 wide and 25 high, up and to
    // the right.
    rect.SetOffsets({35, 35}, {75, 60});
    badge.transform().SetLocalScale({1, 1, 1});
    // Has to follow the parenting and the offsets, since it converts those offsets into fractions
    // of the parent's size.
    Anchor(rect);
    VideoMark(badge);
}

void LevelMap::VideoMark(GameObject& badge) {
    // What players see of the badge: a red pill with a video camera, over the label.
    GameObject& mark = GameObject::Create("Video", &badge);
    auto& rect = mark.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = {76, 50};
    auto& pill = mark.AddComponent<Image>();
    pill.color = {0.86f, 0.12f, 0.12f, 1};
    pill.round = true;
    // Keeps the pill from catching taps meant for the button beneath it.
    pill.raycastTarget = false;
    GameObject& glyph = GameObject::Create("Icon", &mark);
    glyph.AddComponent<RectTransform>().Fill();
    auto& icon = glyph.AddComponent<Text>();
    icon.text = ui::icon::kVideo;
    icon.font = "icons";
    icon.fontSize = 38;
    icon.resizeTextMaxSize = 38;
}

// Folds the pixel offsets into the anchors, so the rectangle keeps its place and then scales with
// its parent. In a parent 200 by 100, centre anchors with offsets (35, 35) and (75, 60) become
// (0.675, 0.85) and (0.875, 1.1). The offsets are zeroed last, as the anchors now hold them;
// without a parent rectangle nothing changes.
void LevelMap::Anchor(RectTransform& rect) {
    GameObject* parent = rect.gameObject().parent();
    auto* parentRect = parent ? parent->GetComponent<RectTransform>() : nullptr;
    if (!parentRect) return;
    const ScreenRect area = parentRect->LocalRect();
    const Vec2 offMin = rect.offsetMin();
    const Vec2 offMax = rect.offsetMax();
    rect.anchorMin = {rect.anchorMin.x + offMin.x / area.width,
                      rect.anchorMin.y + offMin.y / area.height};
    rect.anchorMax = {rect.anchorMax.x + offMax.x / area.width,
                      rect.anchorMax.y + offMax.y / area.height};
    rect.pivot = {0.5f, 0.5f};
    rect.SetOffsets({0, 0}, {0, 0});
}

}  // namespace sky

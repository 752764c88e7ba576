// Panel entrance sequences on the tween library.
#include "frontend/animation_manager.h"

#include "platform/tween/tween.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace sky {

// Plays the panel entrances by building a new tween sequence on each call and letting it run
// without keeping a handle. The steps take their end points from the vector fields and start from
// wherever the panel currently stands, as no method here places a panel first. A missing panel in
// a sequence is replaced by a pause of equal length, so the timing does not depend on what the
// scene wired. StaticInfo lets the fields and entrances be reached by name, and Awake publishes
// the object through the static pointer.
AnimationManager* AnimationManager::instance = nullptr;

namespace {

// The target fields are Vec3, but anchored positions are two-dimensional, so z is dropped: {-1000,
// 0, 0} becomes {-1000, 0}.
Vec2 Flat(Vec3 v) {
    return {v.x, v.y};
}

// A step whose rectangle the scene left empty keeps its time, so the steps after it keep theirs.
void AppendMove(Sequence& seq, RectTransform* target, Vec2 to, float duration) {
    if (target)
        seq.Append(TweenAnchoredPosition(*target, to, duration));
    else
        seq.AppendInterval(duration);
}

}  // namespace

const ClassInfo& AnimationManager::StaticInfo() {
    using A = AnimationManager;
    // Built on the first call and shared afterwards; the language makes this initialisation happen
    // once even with several threads.
    static const ClassInfo info = Describe<A>("AnimationManager")
                                      .Field("TopBar", &A::TopBar)
                                      .Field("DownBar", &A::DownBar)
                                      .Field("CarPanels", &A::CarPanels)
                                      .Field("GetFreeCoinsButton", &A::GetFreeCoinsButton)
                                      .Field("ModesPanel", &A::ModesPanel)
                                      .Field("Levelspanel", &A::Levelspanel)
                                      .Field("LevelspanelBG", &A::LevelspanelBG)
                                      .Field("LevelClearPanel", &A::LevelClearPanel)
                                      .Field("LevelClearData", &A::LevelClearData)
                                      .Field("LevelFailedPanel", &A::LevelFailedPanel)
                                      .Field("zeroVector", &A::zeroVector)
                                      .Field("oneVector", &A::oneVector)
                                      .Field("leftVector", &A::leftVector)
                                      .Field("rightVector", &A::rightVector)
                                      .Field("upVector", &A::upVector)
                                      .Field("downVector", &A::downVector)
                                      .Static("instance", &A::instance)
                                      .Op("ShowMainMenuAnimation", &A::ShowMainMenuAnimation)
                                      .Op("ShowLevelsPanel", &A::ShowLevelsPanel)
                                      .Op("ShowLevelClearAnimation", &A::ShowLevelClearAnimation)
                                      .Op("ShowLevelFailedPanel", &A::ShowLevelFailedPanel)
                                      .StaticOp("ShowLevelCompleteAds", &A::ShowLevelCompleteAds);
    return info;
}

void AnimationManager::Awake() {
    instance = this;
}

void AnimationManager::OnDestroy() {
    // If another manager has already taken over the pointer in its Awake, the older one's
    // destruction must not clear it.
    if (instance == this) instance = nullptr;
}

void AnimationManager::ShowMainMenuAnimation() {
    Sequence seq = NewSequence();
    // With the durations below, the steps begin at 0, 0.5, 0.75 and 1.25 s.
    AppendMove(seq, TopBar, Flat(zeroVector), 0.5f);
    AppendMove(seq, DownBar, Flat(zeroVector), 0.25f);
    // The car panels grow instead of sliding, so AppendMove cannot serve them and the pause for a
    // missing reference is written out.
    if (CarPanels)
        seq.Append(TweenScale(CarPanels->transform(), oneVector, 0.5f));
    else
        seq.AppendInterval(0.5f);
    AppendMove(seq, GetFreeCoinsButton, Flat(zeroVector), 0.5f);
}

void AnimationManager::ShowLevelsPanel(bool can) {
    const float d = can ? 0.25f : 0.0001f;
    Sequence seq = NewSequence();
    if (LevelspanelBG)
        seq.Append(TweenAlpha(*LevelspanelBG, can ? 1.0f : 0.0f, d));
    else
        seq.AppendInterval(d);
    // When hiding, the two panels part to opposite sides: modes go to x = -1000 and levels to x =
    // 1000 with the default vectors.
    AppendMove(seq, ModesPanel, Flat(can ? zeroVector : leftVector), d);
    AppendMove(seq, Levelspanel, Flat(can ? zeroVector : rightVector), d);
}

void AnimationManager::ShowLevelClearAnimation() {
    Sequence seq = NewSequence();
    // The callback hangs on the slide itself, so the pause that replaces a missing panel completes
    // without calling it.
    if (LevelClearPanel)
        seq.Append(TweenAnchoredPosition(*LevelClearPanel, Flat(zeroVector), 1)
                       .OnComplete(&AnimationManager::ShowLevelCompleteAds));
    else
        seq.AppendInterval(1);
    // Join runs beside the step appended last, so panel and data slide together and the whole
    // takes 1 s, not 2.
    if (LevelClearData) seq.Join(TweenAnchoredPosition(*LevelClearData, Flat(zeroVector), 1));
}

void AnimationManager::ShowLevelFailedPanel() {
    DevLog::Write("ShowLevelFailedPanel Called");
    // A single tween has no later steps to keep in time, so a missing panel needs no pause here.
    if (LevelFailedPanel) TweenScale(LevelFailedPanel->transform(), oneVector, 0.5f);
}

}  // namespace sky

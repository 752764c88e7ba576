// The notice line: a queue of lines, each on screen for some seconds of real time.
#include "scenes/screen_notice.h"

#include <cstdio>

#include "platform/prefs/player_prefs.h"
#include "scenes/ui_builder.h"

namespace sky {
namespace {

std::deque<std::string>& Waiting() {
    static std::deque<std::string> lines;
    return lines;
}

}  // namespace

ScreenNotice* ScreenNotice::instance = nullptr;

const ClassInfo& ScreenNotice::StaticInfo() {
    static const ClassInfo info = Describe<ScreenNotice>("ScreenNotice")
                                      .Field("showSeconds", &ScreenNotice::showSeconds)
                                      .Static("instance", &ScreenNotice::instance);
    return info;
}

void ScreenNotice::Awake() {
    instance = this;
    if (panel) panel->SetActive(false);
}

void ScreenNotice::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void ScreenNotice::Show(const std::string& line) {
    DevLog::Write(line);
    std::fprintf(stderr, "%s\n", line.c_str());
    Waiting().push_back(line);
}

void ScreenNotice::Update() {
    // Once a run: the store says so from the first write it could not save, or from the start.
    if (!toldCannotSave_ && !PlayerPrefs::Saving()) {
        toldCannotSave_ = true;
        Show(kCannotSave);
    }
    const double now = Time::realtimeSinceStartup();
    if (now < shownUntil_) return;
    if (Waiting().empty()) {
        if (panel && panel->activeSelf()) panel->SetActive(false);
        return;
    }
    if (label) label->text = Waiting().front();
    Waiting().pop_front();
    if (panel) panel->SetActive(true);
    shownUntil_ = now + showSeconds;
}

void CreateScreenNotice() {
    GameObject& canvas = ui::Canvas("ScreenNotice", 1000);
    canvas.DontDestroyOnLoad();
    auto& notice = canvas.AddComponent<ScreenNotice>();
    GameObject& panel = ui::Panel(canvas, "Line", ui::Place::At({0.5f, 0}, {0, 12}, {1860, 72}),
                                  {0.55f, 0.08f, 0.06f, 0.9f});
    GameObject& label = ui::Label(panel, "Text", ui::Place::Fill(), "", 40);
    notice.panel = &panel;
    notice.label = label.GetComponent<Text>();
}

}  // namespace sky

// The scenario runner's commands and the script loop.
#include "runner.h"

#include "platform/analytics/analytics.h"
#include "platform/app/app.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/runtime/runtime.h"
#include "platform/ui/ui.h"
#include "refs.h"
#include "scenes/scenes.h"
#include "values.h"

namespace sky::sim {
namespace {

// Runs a parsed script against a headless app, one command at a time, and stops at the first
// outcome that is not a pass. RunScript builds the runtime and a table from command name to
// handler, then looks up each command and calls its handler with one shared Context. Acting
// handlers feed input or engine calls and then run frames; the expectation handlers here read
// state without running one. An Error means the command cannot be carried out as written, a Failed
// outcome that the app is not in the wanted state. The event and log cursors in the Context move
// forward on a match, so the order of expectations matters.
constexpr double kWaitSlack = 1e-6;

// Gives an empty string past the last word, so handlers can read optional words before they check
// the word count.
std::string Word(const Command& c, std::size_t i) {
    return i < c.words.size() ? c.words[i].text : "";
}

Outcome Usage(const Command& c, const std::string& form) {
    return Outcome::Error("bad arguments to " + Word(c, 0) + ": " + c.Rest(0) + " (expected " +
                          form + ")");
}

// Splits at the first dot and wants text on both sides: "Shop.Buy" gives "Shop" and "Buy", "A.b.c"
// gives "A" and "b.c", while "Shop", ".Buy" and "Shop." are refused.
bool SplitClassOp(const std::string& text, std::string& cls, std::string& op) {
    const std::size_t dot = text.find('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) return false;
    cls = text.substr(0, dot);
    op = text.substr(dot + 1);
    return true;
}

// Collects the buttons a player could press for this operation and argument, in the engine's
// component order. Press uses the first one and ExpectBlocked wants none, so a change to these
// conditions shifts both commands.
std::vector<Button*> PressableButtons(const std::string& name, const Value& arg) {
    std::vector<Button*> out;
    for (Component* c : Engine::Get().components()) {
        auto* button = dynamic_cast<Button*>(c);
        if (!button || !button->isActiveAndEnabled() || !button->interactable) continue;
        if (!button->Binds(name, arg)) continue;
        const auto* rt = button->gameObject().GetComponent<RectTransform>();
        if (!rt) continue;
        // The button must be what the event system finds at its own centre. One covered there by
        // something else is left out, even if its edges still show.
        if (EventSystem::ButtonAt(rt->ScreenRectOnScreen().center()) == button)
            out.push_back(button);
    }
    return out;
}

// Looks at listeners on every button, whatever its state, so that an operation bound only to a
// hidden or disabled button is still a known name and can be expected to be blocked.
bool AnyListenerNamed(const std::string& name) {
    for (Component* c : Engine::Get().components())
        if (auto* button = dynamic_cast<Button*>(c))
            for (const auto& l : button->onClick.listeners())
                if (l.name == name) return true;
    return false;
}

// Checks Class.Op names a described operation (or a listener added at run time) and reads its
// argument.
Outcome ReadOperation(const Command& c, std::string& name, const OpInfo*& op, Value& arg) {
    std::string cls, opName;
    if (!SplitClassOp(Word(c, 1), cls, opName)) return Usage(c, "Class.Op [ARG]");
    // The class must be registered even when the operation itself exists only as a listener.
    const ClassInfo* info = ClassRegistry::Find(cls);
    if (!info) return Outcome::Error("unknown class " + cls);
    name = cls + "." + opName;
    op = info->Op(opName);
    if (!op && !AnyListenerNamed(name)) return Outcome::Error("unknown operation " + name);
    // The argument starts at word 2, after the command and Class.Op. A described operation decides
    // how its argument is read; a bare listener takes whatever value is written, or an empty Value
    // when nothing follows the name.
    std::optional<Value> parsed = op ? ArgumentFor(op->arg, c.words, 2)
                                     : (c.words.size() > 2 ? ParseValue(c.words, 2) : Value());
    if (!parsed) return Usage(c, "Class.Op with an argument of the operation's kind");
    arg = *parsed;
    return Outcome::Ok();
}

// Clicks the way a player would, through the pointer, so the event system decides what receives
// it. Finding no pressable button is a failure of the app's state, not an error in the script.
Outcome Press(Context& ctx, const Command& c) {
    std::string name;
    const OpInfo* op = nullptr;
    Value arg;
    if (Outcome o = ReadOperation(c, name, op, arg); o.verdict != Verdict::Pass) return o;
    const std::vector<Button*> buttons = PressableButtons(name, arg);
    if (buttons.empty())
        return Outcome::Failed("a visible, interactable, topmost button bound to " + c.Rest(1),
                               "none");
    const Vec2 centre =
        buttons.front()->gameObject().GetComponent<RectTransform>()->ScreenRectOnScreen().center();
    // Move, down and up are all delivered before the frame runs, so the whole click falls within
    // one frame.
    Input::PointerMove(centre);
    Input::PointerDown(centre);
    Input::PointerUp();
    ctx.RunFrame();
    return Outcome::Ok();
}

// The reverse of Press, built on the same search: a button that is hidden, not interactable,
// covered at its centre or not bound to this argument counts as blocked. A name that nobody knows
// is still an error, so a misspelt operation cannot pass as blocked.
Outcome ExpectBlocked(Context&, const Command& c) {
    std::string name;
    const OpInfo* op = nullptr;
    Value arg;
    if (Outcome o = ReadOperation(c, name, op, arg); o.verdict != Verdict::Pass) return o;
    const std::vector<Button*> buttons = PressableButtons(name, arg);
    if (!buttons.empty())
        return Outcome::Failed(c.Rest(1) + " blocked",
                               "pressable " + buttons.front()->gameObject().name);
    return Outcome::Ok();
}

// Invokes the operation directly, bypassing buttons and input, so it works even where Press would
// find nothing to click. A name known only from a listener has no OpInfo to invoke and is refused.
Outcome Call(Context& ctx, const Command& c) {
    std::string name;
    const OpInfo* op = nullptr;
    Value arg;
    if (Outcome o = ReadOperation(c, name, op, arg); o.verdict != Verdict::Pass) return o;
    if (!op) return Outcome::Error(name + " is not a described operation");
    // ReadOperation set the name to Class.Op, so the part before the first dot is the class. A
    // static operation may go ahead with a null target; any other needs a live component.
    Component* target = Engine::Get().FindComponent(name.substr(0, name.find('.')));
    if (!target && !op->isStatic)
        return Outcome::Failed("a live " + name.substr(0, name.find('.')), "none");
    op->invoke(target, arg);
    ctx.RunFrame();
    return Outcome::Ok();
}

// Clicks raw screen coordinates without looking at what lies there, so it passes whether or not
// anything was hit.
Outcome Tap(Context& ctx, const Command& c) {
    auto x = ParseNumber(Word(c, 1));
    auto y = ParseNumber(Word(c, 2));
    if (!x || !y || c.words.size() != 3) return Usage(c, "tap X Y");
    Input::PointerMove({*x, *y});
    Input::PointerDown({*x, *y});
    Input::PointerUp();
    ctx.RunFrame();
    return Outcome::Ok();
}

enum class TouchPhase { Down, Move, Up };

// Routes one finger's change to the input layer: finger 0 is the one pointer (the finger of
// `touch down|move|up`), finger N above 0 the touch with id N.
void DeliverTouch(int finger, TouchPhase phase, Vec2 at) {
    switch (phase) {
        case TouchPhase::Down:
            if (finger == 0)
                Input::PointerDown(at);
            else
                Input::TouchDown(finger, at);
            break;
        case TouchPhase::Move:
            if (finger == 0)
                Input::PointerMove(at);
            else
                Input::TouchMove(finger, at);
            break;
        // Neither release call takes a position, so the point passed in is ignored for this phase.
        case TouchPhase::Up:
            if (finger == 0)
                Input::PointerUp();
            else
                Input::TouchUp(finger);
            break;
    }
}

// `touch N down|move|up X Y`: finger N of several held at once.
Outcome TouchFinger(Context& ctx, const Command& c, int finger) {
    const std::string form = "touch N down|move|up X Y";
    const std::string phase = Word(c, 2);
    auto x = ParseNumber(Word(c, 3));
    auto y = ParseNumber(Word(c, 4));
    // All five words are required, even for "up", because the lift also needs a point to move to.
    // Finger 0 is accepted and drives the same pointer as the form without a number.
    if (finger < 0 || !x || !y || c.words.size() != 5) return Usage(c, form);
    TouchPhase kind = TouchPhase::Down;
    if (phase == "move")
        kind = TouchPhase::Move;
    else if (phase == "up")
        kind = TouchPhase::Up;
    else if (phase != "down")
        return Usage(c, form);
    // The finger lifts where it was last; it moves there first so the lift reads it.
    if (kind == TouchPhase::Up) DeliverTouch(finger, TouchPhase::Move, {*x, *y});
    DeliverTouch(finger, kind, {*x, *y});
    ctx.RunFrame();
    return Outcome::Ok();
}

// A whole number after "touch" selects the numbered form: "touch 2 down 10 20" goes to finger 2,
// "touch down 10 20" to the pointer. Here a plain "up" takes no position, so "touch up 10 20"
// reaches the last branch below and is refused.
Outcome Touch(Context& ctx, const Command& c) {
    if (auto finger = ParseInt(Word(c, 1))) return TouchFinger(ctx, c, *finger);
    const std::string phase = Word(c, 1);
    if (phase == "up" && c.words.size() == 2) {
        DeliverTouch(0, TouchPhase::Up, {});
    } else {
        auto x = ParseNumber(Word(c, 2));
        auto y = ParseNumber(Word(c, 3));
        if (!x || !y || c.words.size() != 4) return Usage(c, "touch down|move X Y or touch up");
        if (phase == "down")
            DeliverTouch(0, TouchPhase::Down, {*x, *y});
        else if (phase == "move")
            DeliverTouch(0, TouchPhase::Move, {*x, *y});
        else
            return Usage(c, "touch down|move X Y or touch up");
    }
    ctx.RunFrame();
    return Outcome::Ok();
}

// Builds the persistent objects without loading a scene, and sets the flag that keeps a later load
// from building them again.
Outcome Boot(Context& ctx) {
    Engine::Get().Build([] { CreatePersistentObjects(); });
    ctx.booted = true;
    ctx.RunFrame();
    return Outcome::Ok();
}

Outcome Load(Context& ctx, const Command& c) {
    auto n = ParseInt(Word(c, 1));
    if (!n || c.words.size() != 2) return Usage(c, "load N");
    // Checked before booting, so a refused load leaves the app as it was.
    if (!Engine::Get().HasScene(*n)) return Outcome::Error("not available yet: load " + Word(c, 1));
    // Booting runs its own frame first, so that the run-long objects have started (and marked
    // themselves to survive) before the load replaces the scene.
    if (!ctx.booted) Boot(ctx);
    Engine::Get().LoadScene(*n);
    ctx.RunFrame();
    return Outcome::Ok();
}

// `start early` creates scene 0 and stops before its first frame, so that a script can act while
// nothing of it has started.
Outcome Start(Context& ctx, const Command& c) {
    const bool early = c.words.size() == 2 && Word(c, 1) == "early";
    if (c.words.size() != 1 && !early) return Usage(c, "start [early]");
    if (!Engine::Get().HasScene(0)) return Outcome::Error("not available yet: start");
    // Set without going through Boot, so a later load goes straight to its scene instead of
    // building the persistent objects first.
    ctx.booted = true;
    if (early) {
        Engine::Get().LoadSceneNow(0);
        return Outcome::Ok();
    }
    Engine::Get().LoadScene(0);
    ctx.RunFrame();
    return Outcome::Ok();
}

// Zero is accepted and runs nothing; a negative count is refused.
Outcome Frames(Context& ctx, const Command& c) {
    auto n = ParseInt(Word(c, 1));
    if (!n || *n < 0 || c.words.size() != 2) return Usage(c, "frames N");
    for (int i = 0; i < *n; ++i) ctx.RunFrame();
    return Outcome::Ok();
}

// Runs frames until the real-time clock has moved on by the given seconds. The loop ends only
// because frames advance that clock. A wait of 0 runs no frame.
Outcome Wait(Context& ctx, const Command& c) {
    auto s = ParseNumber(Word(c, 1));
    if (!s || *s < 0 || c.words.size() != 2) return Usage(c, "wait SECONDS");
    // The slack absorbs rounding in the summed frame times. If "wait 1" starts at 0 and the clock
    // has reached 0.9999999, adding 0.000001 gives 1.0000009, which is not below 1, so no extra
    // frame runs.
    const double until = Time::realtimeSinceStartup() + *s;
    while (Time::realtimeSinceStartup() + kWaitSlack < until) ctx.RunFrame();
    return Outcome::Ok();
}

Outcome Focus(Context& ctx, const Command& c) {
    const std::string on = Word(c, 1);
    if ((on != "on" && on != "off") || c.words.size() != 2) return Usage(c, "focus on|off");
    Engine::Get().SetFocus(on == "on");
    ctx.RunFrame();
    return Outcome::Ok();
}

// Changes the simulated device's settings without running a frame, so the app's own code gets to
// react during the next command that runs one. Each branch checks its words before writing, so a
// refused command leaves the settings untouched.
Outcome Device(Context& ctx, const Command& c) {
    DeviceSettings& d = ctx.services->settings();
    const std::string what = Word(c, 1);
    if (what == "screen") {
        auto w = ParseInt(Word(c, 2));
        auto h = ParseInt(Word(c, 3));
        if (!w || !h || *w <= 0 || *h <= 0 || c.words.size() != 4)
            return Usage(c, "device screen W H");
        d.screenWidth = *w;
        d.screenHeight = *h;
    } else if (what == "dpi") {
        auto dpi = ParseNumber(Word(c, 2));
        if (!dpi || c.words.size() != 3) return Usage(c, "device dpi D");
        d.dpi = *dpi;
    } else if (what == "memory") {
        auto mb = ParseInt(Word(c, 2));
        if (!mb || c.words.size() != 3) return Usage(c, "device memory MB");
        d.memoryMB = *mb;
    } else if (what == "internet") {
        auto level = ParseInt(Word(c, 2));
        if (!level || *level < 0 || *level > 2 || c.words.size() != 3)
            return Usage(c, "device internet 0|1|2");
        d.internetReachability = *level;
    } else if (what == "version") {
        if (c.words.size() != 3) return Usage(c, "device version TEXT");
        d.version = Word(c, 2);
    } else {
        return Usage(c, "device screen|dpi|memory|internet|version ...");
    }
    // Shared by all the branches, so a change of memory or version also sends the current size and
    // dpi again, unchanged.
    Screen::Set(d.screenWidth, d.screenHeight, d.dpi);
    return Outcome::Ok();
}

// Writes the preference straight to the store and runs no frame. Only whole numbers can be stored
// this way.
Outcome Prefs(Context&, const Command& c) {
    auto v = ParseInt(Word(c, 3));
    if (Word(c, 1) != "set" || !v || c.words.size() != 4) return Usage(c, "prefs set KEY VALUE");
    PlayerPrefs::SetInt(Word(c, 2), *v);
    return Outcome::Ok();
}

Outcome Set(Context&, const Command& c) {
    std::string cls, field;
    if (!SplitClassOp(Word(c, 1), cls, field)) return Usage(c, "set Class.field VALUE");
    const ClassInfo* info = ClassRegistry::Find(cls);
    if (!info) return Outcome::Error("unknown class " + cls);
    const FieldInfo* f = info->Field(field);
    if (!f) return Outcome::Error(cls + " has no field " + field);
    std::optional<Value> value = ParseValue(c.words, 2);
    if (!value) return Usage(c, "set Class.field VALUE");
    Component* live = Engine::Get().FindComponent(cls);
    // With no live component to write to, the value of an instance field is handed to the engine
    // as an override, so a script may set a field before its object exists.
    if (!live && !f->isStatic) {
        Engine::Get().SetFieldOverride(cls, field, *value);
        return Outcome::Ok();
    }
    // The target can be null here only for a static field. The setter returns false when the value
    // does not fit the field.
    if (!f->set(live, *value))
        return Outcome::Error(c.Rest(2) + " does not fit " + cls + "." + field);
    return Outcome::Ok();
}

// Turns an unknown reference into an error but lets a missing one through with a passing outcome,
// so callers must still check found(). ExpectMissing counts that case as success, the other
// expectations as failure.
Outcome ResolveOrError(const std::string& ref, Resolved& out) {
    out = Resolve(ref);
    if (out.status == Resolved::Status::Unknown) return Outcome::Error(out.message);
    return Outcome::Ok();
}

// The leading "expect" is already gone here, so word 0 is "value", word 1 the reference, and the
// wanted value starts at word 2.
Outcome ExpectValue(Context&, const Command& c) {
    std::optional<Value> want = ParseValue(c.words, 2);
    if (c.words.size() < 3 || !want) return Usage(c, "expect value REF VALUE");
    Resolved r;
    if (Outcome o = ResolveOrError(Word(c, 1), r); o.verdict != Verdict::Pass) return o;
    if (!r.found()) return Outcome::Failed(Word(c, 1) + " = " + c.Rest(2), r.message);
    if (!Matches(r.value, *want))
        return Outcome::Failed(Word(c, 1) + " = " + c.Rest(2), r.value.ToString());
    return Outcome::Ok();
}

// Shared by "expect active" and "expect interactable"; the given word picks the property to read
// and also appears in the messages.
Outcome ExpectObjectFlag(const Command& c, const std::string& what) {
    const std::string flag = Word(c, 2);
    if ((flag != "true" && flag != "false") || c.words.size() != 3)
        return Usage(c, "expect " + what + " REF true|false");
    Resolved r;
    if (Outcome o = ResolveOrError(Word(c, 1), r); o.verdict != Verdict::Pass) return o;
    if (!r.found()) return Outcome::Failed(Word(c, 1) + " " + what + " " + flag, r.message);
    GameObject* object = ObjectOf(r.value);
    if (!object) return Outcome::Error(Word(c, 1) + " does not name an object");
    bool actual = object->activeSelf();
    // The button must sit on the named object itself. Only its interactable flag is read, so a
    // true result does not mean that Press would accept the button, which must also be enabled,
    // bound and on top.
    if (what == "interactable") {
        auto* button = object->GetComponent<Button>();
        if (!button) return Outcome::Error(Word(c, 1) + " has no button");
        actual = button->interactable;
    }
    if (actual != (flag == "true"))
        return Outcome::Failed(Word(c, 1) + " " + what + " " + flag, actual ? "true" : "false");
    return Outcome::Ok();
}

// Compares the label's whole text, not a part of it. The text must be quoted, even when it is a
// number.
Outcome ExpectText(Context&, const Command& c) {
    if (c.words.size() != 3 || !c.words[2].quoted) return Usage(c, "expect text REF \"TEXT\"");
    Resolved r;
    if (Outcome o = ResolveOrError(Word(c, 1), r); o.verdict != Verdict::Pass) return o;
    if (!r.found()) return Outcome::Failed("text \"" + Word(c, 2) + "\"", r.message);
    GameObject* object = ObjectOf(r.value);
    if (!object) return Outcome::Error(Word(c, 1) + " does not name an object");
    // The label is looked for below the object too, so a reference may name a button whose text
    // sits on a child.
    const Text* label = object->GetComponentInChildren<Text>(true);
    if (!label)
        return Outcome::Failed("text \"" + Word(c, 2) + "\"", "no label under " + object->name);
    if (label->text != Word(c, 2))
        return Outcome::Failed("text \"" + Word(c, 2) + "\"", "\"" + label->text + "\"");
    return Outcome::Ok();
}

// Passes when the reference resolves to nothing, and also when it resolves to a value that names
// no object. An unknown reference is an error, so a typing mistake cannot pass as missing.
Outcome ExpectMissing(Context&, const Command& c) {
    if (c.words.size() != 2) return Usage(c, "expect missing REF");
    Resolved r;
    if (Outcome o = ResolveOrError(Word(c, 1), r); o.verdict != Verdict::Pass) return o;
    if (r.found() && ObjectOf(r.value))
        return Outcome::Failed(Word(c, 1) + " missing", r.value.ToString());
    return Outcome::Ok();
}

Outcome ExpectPrefs(Context&, const Command& c) {
    if (c.words.size() != 3) return Usage(c, "expect prefs KEY VALUE|none");
    const std::string key = Word(c, 1);
    // An absent key reads as "none", which keeps it apart from a stored 0 and never equals a
    // wanted number.
    const std::string got =
        PlayerPrefs::HasKey(key) ? std::to_string(PlayerPrefs::GetInt(key)) : "none";
    if (Word(c, 2) == "none") {
        if (got != "none") return Outcome::Failed(key + " none", got);
        return Outcome::Ok();
    }
    auto want = ParseInt(Word(c, 2));
    if (!want) return Usage(c, "expect prefs KEY VALUE|none");
    if (got != std::to_string(*want)) return Outcome::Failed(key + " " + Word(c, 2), got);
    return Outcome::Ok();
}

Outcome ExpectNumber(const Command& c, const std::string& form, double actual) {
    auto want = ParseNumber(Word(c, 1));
    if (!want || c.words.size() != 2) return Usage(c, form);
    // The tolerance allows for float rounding: against a wanted 0.5, an actual 0.5004 passes and
    // 0.502 fails.
    if (std::abs(actual - *want) > 0.001)
        return Outcome::Failed(c.Rest(0), Value(static_cast<float>(actual)).ToString());
    return Outcome::Ok();
}

// Prints an event in the form that "expect event" takes, NAME PARAM=VALUE, or the name alone when
// it has no parameter.
std::string EventText(const AnalyticsEvent& e) {
    return e.param ? e.name + " " + *e.param + "=" + std::to_string(e.value) : e.name;
}

// Searches forward from the cursor and, on a match, moves it just past that event. With the cursor
// at 2 and a match at index 5 it becomes 6, so events 2 to 4 are passed over for later
// expectations too. Expected events must therefore be listed in the order they were sent.
Outcome ExpectEvent(Context& ctx, const Command& c) {
    if (c.words.size() < 2 || c.words.size() > 3)
        return Usage(c, "expect event NAME [PARAM=VALUE]");
    std::optional<std::string> param;
    std::optional<int> value;
    if (c.words.size() == 3) {
        const std::string pv = Word(c, 2);
        const std::size_t eq = pv.find('=');
        if (eq == std::string::npos) return Usage(c, "expect event NAME [PARAM=VALUE]");
        param = pv.substr(0, eq);
        value = ParseInt(pv.substr(eq + 1));
        if (!value) return Usage(c, "expect event NAME [PARAM=VALUE]");
    }
    const auto& events = ctx.analytics->events();
    std::string seen;
    for (std::size_t i = ctx.eventCursor; i < events.size(); ++i) {
        const AnalyticsEvent& e = events[i];
        // Noted before the comparisons, so a failure message lists every event that was looked at.
        seen += (seen.empty() ? "" : ", ") + EventText(e);
        if (e.name != Word(c, 1)) continue;
        // Without PARAM=VALUE in the script, an event of the right name matches whatever its
        // parameter.
        if (param && (e.param != param || e.value != *value)) continue;
        ctx.eventCursor = i + 1;
        return Outcome::Ok();
    }
    return Outcome::Failed("event " + c.Rest(1), seen.empty() ? "no events" : seen);
}

// Checks events from the cursor on and leaves it where it is. Events before the last matched one
// are not seen, so the result depends on which "expect event" commands came earlier.
Outcome ExpectNoEvent(Context& ctx, const Command& c) {
    if (c.words.size() != 2) return Usage(c, "expect no-event NAME");
    const auto& events = ctx.analytics->events();
    for (std::size_t i = ctx.eventCursor; i < events.size(); ++i)
        if (events[i].name == Word(c, 1))
            return Outcome::Failed("no event " + Word(c, 1), EventText(events[i]));
    return Outcome::Ok();
}

Outcome ExpectLog(Context& ctx, const Command& c) {
    if (c.words.size() != 2 || !c.words[1].quoted) return Usage(c, "expect log \"TEXT\"");
    // The cursor counts lines written; the log keeps only the recent ones.
    const auto& lines = DevLog::Lines();
    const std::size_t dropped = DevLog::Dropped();
    // Turns the running count into an index into the kept lines. With 100 lines dropped, a cursor
    // of 120 starts at index 20, and a cursor of 50 points at a line already gone, so the search
    // starts at the oldest line kept.
    const std::size_t from = ctx.logCursor > dropped ? ctx.logCursor - dropped : 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        if (lines[i] != Word(c, 1)) continue;
        // Stored as a running count again: with 100 dropped and a match at index 25 the cursor
        // becomes 126, which stays right when more lines are dropped.
        ctx.logCursor = dropped + i + 1;
        return Outcome::Ok();
    }
    std::string seen;
    for (std::size_t i = from; i < lines.size(); ++i)
        seen += (seen.empty() ? "\"" : ", \"") + lines[i] + "\"";
    return Outcome::Failed("log \"" + Word(c, 1) + "\"", seen.empty() ? "no log lines" : seen);
}

// Looks only at the address opened last and accepts a match on part of it. There is no cursor, so
// one opened address can satisfy several expectations.
Outcome ExpectUrl(Context& ctx, const Command& c) {
    if (c.words.size() != 2 || !c.words[1].quoted) return Usage(c, "expect url \"TEXT\"");
    const auto& urls = ctx.services->openedUrls();
    if (urls.empty())
        return Outcome::Failed("an address containing \"" + Word(c, 1) + "\"", "none opened");
    if (urls.back().find(Word(c, 1)) == std::string::npos)
        return Outcome::Failed("an address containing \"" + Word(c, 1) + "\"",
                               "\"" + urls.back() + "\"");
    return Outcome::Ok();
}

}  // namespace

void Context::RunFrame() {
    runtime->engine().Frame();
}

// Works on a copy, since the original command belongs to the script. The command must have at
// least one word.
Handler Shifted(Outcome (*f)(Context&, const Command&)) {
    return [f](Context& ctx, const Command& c) {
        Command rest = c;
        rest.words.erase(rest.words.begin());
        return f(ctx, rest);
    };
}

// Joins the first two words for expectations, so a command starting "expect text" is looked up
// under that pair. The command must have at least one word. The returned pointer refers into the
// table and is null for an unknown name.
const Handler* CommandTable::Find(const Command& command) const {
    std::string name = command.words.front().text;
    if (name == "expect" && command.words.size() > 1) name += " " + command.words[1].text;
    auto it = handlers_.find(name);
    return it == handlers_.end() ? nullptr : &it->second;
}

// Adding a name again replaces its handler, and RunScript calls this after the other
// registrations, so a core command wins if a name is used twice.
void RegisterCoreCommands(CommandTable& t) {
    t.Add("start", Start);
    t.Add("boot", [](Context& ctx, const Command& c) {
        return c.words.size() == 1 ? Boot(ctx) : Usage(c, "boot");
    });
    t.Add("load", Load);
    t.Add("frames", Frames);
    t.Add("wait", Wait);
    t.Add("press", Press);
    t.Add("tap", Tap);
    t.Add("touch", Touch);
    t.Add("call", Call);
    t.Add("focus", Focus);
    t.Add("device", Device);
    t.Add("prefs", Prefs);
    t.Add("set", Set);

    // Expectations see the command without the leading "expect".
    auto shifted = [](Outcome (*f)(Context&, const Command&)) {
        // Captures the function pointer by value, so the handler stays valid after this function
        // returns.
        return [f](Context& ctx, const Command& c) {
            Command rest = c;
            rest.words.erase(rest.words.begin());
            return f(ctx, rest);
        };
    };
    t.Add("expect prefs", shifted(ExpectPrefs));
    // The lambdas passed to shifted must not capture anything, because only then do they convert
    // to the plain function pointer it takes.
    t.Add("expect scene", shifted([](Context&, const Command& c) {
              return ExpectNumber(c, "expect scene N", Engine::Get().activeSceneIndex());
          }));
    t.Add("expect timescale", shifted([](Context&, const Command& c) {
              return ExpectNumber(c, "expect timescale X", Time::timeScale());
          }));
    t.Add("expect fps", shifted([](Context&, const Command& c) {
              return ExpectNumber(c, "expect fps N", Time::targetFrameRate());
          }));
    t.Add("expect value", shifted(ExpectValue));
    t.Add("expect active",
          shifted([](Context&, const Command& c) { return ExpectObjectFlag(c, "active"); }));
    t.Add("expect interactable",
          shifted([](Context&, const Command& c) { return ExpectObjectFlag(c, "interactable"); }));
    t.Add("expect text", shifted(ExpectText));
    t.Add("expect missing", shifted(ExpectMissing));
    t.Add("expect event", shifted(ExpectEvent));
    t.Add("expect no-event", shifted(ExpectNoEvent));
    t.Add("expect log", shifted(ExpectLog));
    t.Add("expect blocked", shifted(ExpectBlocked));
    t.Add("expect url", shifted(ExpectUrl));
}

// Creates a new Runtime for each call, and it lives until the function returns, whichever way the
// script ends.
ScriptResult RunScript(const Script& script, const std::filesystem::path& dataDir) {
    RuntimeConfig config;
    config.dataDir = dataDir;
    config.headless = true;
    Runtime runtime(config);
    // Classes and scenes are registered before the first command, because the handlers look names
    // up in the class registry and ask the engine which scenes exist.
    RegisterGameClasses();
    RegisterScenes(runtime.engine());

    Context ctx;
    ctx.runtime = &runtime;
    // These casts give null if the runtime holds another kind of object. Handlers here use both
    // pointers without checking, so they depend on the headless setup providing these types.
    ctx.analytics = dynamic_cast<RecordingAnalytics*>(&runtime.analytics());
    ctx.services = dynamic_cast<HeadlessServices*>(&runtime.services());

    CommandTable table;
    RegisterAdCommands(table);
    RegisterGameplayCommands(table);
    RegisterObserveCommands(table);
    RegisterCoreCommands(table);
    for (const Command& command : script.commands) {
        const Handler* handler = table.Find(command);
        if (!handler) {
            // Builds the name the same way as CommandTable::Find, so the message shows the key
            // that was looked up.
            std::string name = command.words.front().text;
            if (name == "expect" && command.words.size() > 1) name += " " + command.words[1].text;
            return {Verdict::Error, command.line, "unknown command " + name};
        }
        // "Since the last acting command" counts from the start of the last command that ran a
        // frame, so that what its own action did before the frame is inside.
        const std::uint64_t framesBefore = Time::frameCount();
        const FrameMark mark = TakeFrameMark();
        Outcome outcome = (*handler)(ctx, command);
        // A command that ran no frame, such as an expectation or "device", keeps the mark of the
        // acting command before it.
        if (Time::frameCount() != framesBefore) ctx.mark = mark;
        if (outcome.verdict != Verdict::Pass)
            return {outcome.verdict, command.line, outcome.message};
    }
    return {};
}

}  // namespace sky::sim

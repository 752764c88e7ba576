// Reads a tester's script and plays it back one frame at a time through SDL's event queue.
#include "tester_script.h"

#include "platform/core/core.h"
#include "platform/ui/ui.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>

namespace sky {
namespace {

// Parses a tester's script into commands, then replays them as SDL events. Load checks each line
// against a table of verbs, whose rows give the allowed count of numbers or ask for a word, so
// Next can index the numbers without checking again. Next is meant to be called once a frame: it
// carries on from the current command and returns a Step that may ask for a screenshot or report
// the end. Progress inside a command lives in waitUntil_, framesLeft_ and dragStep_, which must be
// back at their idle values before the next command starts.
struct Shape {
    const char* verb;
    int minNumbers;
    int maxNumbers;
    bool text;
};

// A new verb needs a row here and a branch in Next, where a verb without a branch is passed over
// silently.
constexpr Shape kShapes[] = {
    {"wait", 1, 1, false}, {"frames", 1, 1, false}, {"click", 2, 2, false}, {"drag", 4, 5, false},
    {"press", 0, 0, true}, {"shot", 0, 0, true},    {"quit", 0, 0, false},  {"keydown", 0, 0, true},
    {"keyup", 0, 0, true}, {"until", 0, 0, true},
};

// How long `until` waits for its object before the script fails: a slow machine's level load,
// intro and countdown take well under this.
constexpr double kUntilSeconds = 60;

}  // namespace

// Stops at the first bad line and puts its number in error. Commands read before that line stay in
// commands_.
bool TesterScript::Load(const std::filesystem::path& file, std::string& error) {
    // Only a plain file of a sensible size: a folder reads as nothing, a device without end.
    constexpr std::uintmax_t kMaxBytes = 1 << 20;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "the script " + file.string() + " is not a file";
        return false;
    }
    // On failure this overload returns the largest possible value instead of throwing, so a size
    // that cannot be read is refused here too.
    if (std::filesystem::file_size(file, ec) > kMaxBytes) {
        error = "the script " + file.string() + " is larger than 1 MB";
        return false;
    }
    std::ifstream in(file);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    std::string raw;
    for (int line = 1; std::getline(in, raw); ++line) {
        // Cuts the line at the first #, so an argument cannot contain one.
        if (const auto hash = raw.find('#'); hash != std::string::npos) raw.resize(hash);
        std::istringstream words(raw);
        Command c;
        c.line = line;
        // Blank and comment-only lines are skipped but still counted, which keeps the reported
        // line numbers true to the file.
        if (!(words >> c.verb)) continue;
        const Shape* shape = nullptr;
        for (const Shape& s : kShapes)
            if (c.verb == s.verb) shape = &s;
        if (!shape) {
            error = file.string() + ":" + std::to_string(line) + ": unknown command " + c.verb;
            return false;
        }
        if (shape->text) {
            words >> c.text;
        } else {
            // Stops at the end of the line or at the first word that is not a number. The eof test
            // below tells them apart: "click 10 20" reaches the end, while "click 10 x" does not
            // and is refused.
            for (float n; words >> n;) c.numbers.push_back(n);
        }
        const int count = static_cast<int>(c.numbers.size());
        if (count < shape->minNumbers || count > shape->maxNumbers ||
            (shape->text && c.text.empty()) || (!shape->text && !words.eof())) {
            error = file.string() + ":" + std::to_string(line) + ": bad arguments to " + c.verb;
            return false;
        }
        // Checked at load, so a misspelt key fails before the script has started to play.
        if ((c.verb == "keydown" || c.verb == "keyup") &&
            SDL_GetScancodeFromName(c.text.c_str()) == SDL_SCANCODE_UNKNOWN) {
            error = file.string() + ":" + std::to_string(line) + ": unknown key " + c.text;
            return false;
        }
        if (c.verb == "shot") {
            // A relative path is resolved against the working directory. Only the folder has to
            // exist.
            const std::filesystem::path folder =
                std::filesystem::absolute(c.text, ec).parent_path();
            if (!std::filesystem::is_directory(folder, ec)) {
                error = file.string() + ":" + std::to_string(line) + ": no folder " +
                        folder.string() + " for the shot";
                return false;
            }
        }
        commands_.push_back(std::move(c));
    }
    return true;
}

// Takes window coordinates and drops their fractions. SDL copies the event into its queue, so the
// local may go out of scope, and pushing it does not change SDL's own record of the mouse state.
void TesterScript::PushMouse(SDL_Window* window, Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    const auto ix = static_cast<Sint32>(x), iy = static_cast<Sint32>(y);
    if (type == SDL_MOUSEMOTION) {
        e.motion.windowID = SDL_GetWindowID(window);
        e.motion.which = 0;
        // Marks the left button as held, so the motion reads as part of a drag.
        e.motion.state = SDL_BUTTON_LMASK;
        e.motion.x = ix;
        e.motion.y = iy;
    } else {
        e.button.windowID = SDL_GetWindowID(window);
        e.button.which = 0;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = ix;
        e.button.y = iy;
    }
    SDL_PushEvent(&e);
}

// Finds the centre of a named UI object in window coordinates. Returns false, leaving at
// unchanged, if the object is missing, inactive or has no RectTransform.
bool TesterScript::Locate(const Command& c, SDL_Window* window, Vec2& at) {
    GameObject* object = GameObject::Find(c.text);
    const auto* rt = object ? object->GetComponent<RectTransform>() : nullptr;
    if (!rt || !object->activeInHierarchy()) {
        std::fprintf(stderr, "script line %d: %s is not on screen\n", c.line, c.text.c_str());
        return false;
    }
    // The UI measures from the bottom left in drawable pixels; the window from the top left.
    int w = 0, h = 0, drawW = 0, drawH = 0;
    SDL_GetWindowSize(window, &w, &h);
    SDL_GL_GetDrawableSize(window, &drawW, &drawH);
    const Vec2 centre = rt->ScreenRectOnScreen().center();
    // Drawable pixels can outnumber window units. With a window of 800 by 600 and a drawable of
    // 1600 by 1200, a centre of (400, 900) becomes (200, 150). The fallback of 1 avoids dividing
    // by zero.
    const float sx = drawW > 0 ? static_cast<float>(w) / drawW : 1;
    const float sy = drawH > 0 ? static_cast<float>(h) / drawH : 1;
    at = {centre.x * sx, (static_cast<float>(drawH) - centre.y) * sy};
    std::fprintf(stderr, "press %s at %.0f %.0f\n", c.text.c_str(), at.x, at.y);
    return true;
}

// Commands that finish without returning let the loop go on to the next one in the same call; a
// return ends the work for this frame.
TesterScript::Step TesterScript::Next(double now, SDL_Window* window) {
    Step step;
    while (next_ < commands_.size()) {
        const Command& c = commands_[next_];
        const auto& n = c.numbers;
        if (c.verb == "wait") {
            // A negative value means no wait is running, so the deadline is set on the first visit
            // only. It is reset afterwards, or the next wait would reuse it.
            if (waitUntil_ < 0) waitUntil_ = now + n[0];
            if (now < waitUntil_) return step;
            waitUntil_ = -1;
        } else if (c.verb == "until") {
            // Timed by what is on screen, not by the clock, so a slow machine does not run ahead.
            GameObject* object = GameObject::Find(c.text);
            if (!object || !object->activeInHierarchy()) {
                if (waitUntil_ < 0) waitUntil_ = now + kUntilSeconds;
                if (now < waitUntil_) return step;
                std::fprintf(stderr, "script line %d: %s did not come on screen in %.0f s\n",
                             c.line, c.text.c_str(), kUntilSeconds);
                step.done = true;
                step.failed = true;
                return step;
            }
            waitUntil_ = -1;
        } else if (c.verb == "frames") {
            // The extra 1 makes up for the decrement in this same call: "frames 3" starts at 4,
            // returns on three calls and goes on in the fourth.
            if (framesLeft_ == 0) framesLeft_ = static_cast<int>(n[0]) + 1;
            if (--framesLeft_ > 0) return step;
        } else if (c.verb == "click" || c.verb == "press") {
            // Down in one frame, up in the next, as a quick tap lands.
            if (dragStep_ < 0) {
                if (c.verb == "press" && !Locate(c, window, clickAt_)) {
                    step.done = true;
                    step.failed = true;
                    return step;
                }
                if (c.verb == "click") clickAt_ = {n[0], n[1]};
                PushMouse(window, SDL_MOUSEBUTTONDOWN, clickAt_.x, clickAt_.y);
                dragStep_ = 0;
                return step;
            }
            PushMouse(window, SDL_MOUSEBUTTONUP, clickAt_.x, clickAt_.y);
            dragStep_ = -1;
            ++next_;
            return step;
        } else if (c.verb == "drag") {
            // Twenty moves unless a fifth number is given, and at least one, as the count is a
            // divisor below.
            const int steps = n.size() > 4 ? std::max(1, static_cast<int>(n[4])) : 20;
            if (dragStep_ < 0) {
                PushMouse(window, SDL_MOUSEBUTTONDOWN, n[0], n[1]);
                dragStep_ = 1;
                return step;
            }
            const float t = static_cast<float>(dragStep_) / static_cast<float>(steps);
            const float x = n[0] + (n[2] - n[0]) * t, y = n[1] + (n[3] - n[1]) * t;
            // With 4 steps the drag takes six calls: down, moves at 1/4, 2/4, 3/4 and 4/4, then
            // up.
            if (dragStep_ <= steps) {
                PushMouse(window, SDL_MOUSEMOTION, x, y);
                ++dragStep_;
                return step;
            }
            PushMouse(window, SDL_MOUSEBUTTONUP, n[2], n[3]);
            dragStep_ = -1;
            ++next_;
            return step;
        } else if (c.verb == "keydown" || c.verb == "keyup") {
            SDL_Event e{};
            e.type = c.verb == "keydown" ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = SDL_GetWindowID(window);
            e.key.state = c.verb == "keydown" ? SDL_PRESSED : SDL_RELEASED;
            // Both the scancode and the key symbol are filled in, so handlers that read either one
            // see the key.
            e.key.keysym.scancode = SDL_GetScancodeFromName(c.text.c_str());
            e.key.keysym.sym = SDL_GetKeyFromScancode(e.key.keysym.scancode);
            SDL_PushEvent(&e);
            ++next_;
            return step;
        } else if (c.verb == "shot") {
            step.screenshot = c.text;
            ++next_;
            return step;
        } else if (c.verb == "quit") {
            // The increment below then takes next_ one past the size. The loop tests with <, so it
            // still ends.
            next_ = commands_.size();
        }
        ++next_;
    }
    // Reached when no commands are left; later calls come straight here and report done again.
    step.done = true;
    return step;
}

}  // namespace sky

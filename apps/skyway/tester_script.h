// A tester's script for the window: clicks, drags, waits and screenshots, fed as real SDL events.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace sky {

// One command a line, '#' starts a comment; positions are window pixels from the top left:
//   wait SECONDS · frames N · click X Y · drag X1 Y1 X2 Y2 [FRAMES] · shot FILE · quit
//   press PATH: a click on the centre of that interface object ("Canvas/Panel/Button"); the
//   script stops, failed, when the object is not on screen. The click still goes through the
//   ray cast. A shot's folder must exist when the script is read.
//   keydown NAME · keyup NAME: a key by its SDL name ("Right", "Up", "Space") goes down or up.
//   until PATH: waits until that interface object is on screen; the script stops, failed, when it
//   has not come within a minute.
// Each Step() runs before a frame; it pushes that frame's events and says what else to do.
class TesterScript {
  public:
    struct Step {
        std::filesystem::path screenshot;  // write the coming frame to this file
        bool done = false;                 // the script has run out: stop the game
        bool failed = false;               // and it stopped on a command that could not run
    };

    bool Load(const std::filesystem::path& file, std::string& error);
    Step Next(double nowSeconds, SDL_Window* window);

  private:
    struct Command {
        std::string verb;
        std::vector<float> numbers;
        std::string text;
        int line = 0;
    };
    bool Locate(const Command& c, SDL_Window* window, Vec2& at);
    void PushMouse(SDL_Window* window, Uint32 type, float x, float y);

    std::vector<Command> commands_;
    std::size_t next_ = 0;
    // The running command: frames left, when a wait ends, how far a drag has gone.
    int framesLeft_ = 0;
    double waitUntil_ = -1;
    int dragStep_ = -1;
    Vec2 clickAt_;
};

}  // namespace sky

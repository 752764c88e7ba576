// Where the game keeps its files on this machine.
#pragma once

#include <filesystem>

namespace sky {

// $XDG_DATA_HOME/skyway/, else ~/.local/share/skyway/ (a relative XDG_DATA_HOME is ignored, as
// the XDG rules ask).
std::filesystem::path DefaultDataDir();

}  // namespace sky

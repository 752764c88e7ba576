// Fuzzes the track-file loader with arbitrary text; a track it accepts must survive a round trip
// through its own writer.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "scenes/track_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const sky::trackfile::ParseResult parsed = sky::trackfile::ParseTrack(text, "fuzz.json");
    if (!parsed) {
        if (parsed.error.empty()) __builtin_trap();
        return 0;
    }
    const std::string written = sky::trackfile::WriteTrack(*parsed.track);
    const sky::trackfile::ParseResult again = sky::trackfile::ParseTrack(written, "again.json");
    if (!again) __builtin_trap();
    return 0;
}

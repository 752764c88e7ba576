// Fuzzes the scenario-script parser with arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    sky::sim::Script script;
    sky::sim::ParseError error;
    if (sky::sim::ParseScript("fuzz", text, script, error)) {
        // What the runner does with every command: name it and quote its rest in messages.
        for (const sky::sim::Command& c : script.commands) {
            if (c.words.empty() || c.line < 1) __builtin_trap();
            (void)c.Rest(0);
            (void)c.Rest(c.words.size() + 1);
        }
    } else if (error.line < 1 || error.message.empty()) {
        __builtin_trap();
    }
    return 0;
}

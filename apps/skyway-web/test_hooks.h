// Read-only questions the browser tests ask the running game through Module.ccall.
#pragma once

namespace sky::web {

// Keeps the exported functions of test_hooks.cpp in the build.
void InstallTestHooks();

}  // namespace sky::web

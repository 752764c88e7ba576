// Starting a helper program without a shell and without waiting for it.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace sky {

// Runs argv[0] (searched on PATH) with argv as its arguments, passed as they are. Returns the
// child's id, or nothing when it could not be started. The child is reaped in the background, so
// it never lingers as a zombie.
std::optional<pid_t> SpawnDetached(const std::vector<std::string>& argv);

}  // namespace sky

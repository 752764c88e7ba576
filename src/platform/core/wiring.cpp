// The set-up fault report: object, class and field, then abort.
#include "platform/core/wiring.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/object.h"

namespace sky {

void RequireWired(const Component& owner, std::string_view field, const void* ref) {
    if (ref) return;
    const std::string object = owner.gameObject().name;
    const std::string& cls = owner.Info().name;
    std::fprintf(stderr, "Scene set-up left %s.%s unset on object \"%s\"\n", cls.c_str(),
                 std::string(field).c_str(), object.c_str());
    std::abort();
}

}  // namespace sky

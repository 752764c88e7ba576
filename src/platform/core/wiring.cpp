// The set-up fault report: object, class and field, then abort.
#include "platform/core/wiring.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/describe.h"
#include "platform/core/object.h"

namespace sky {

void RequireWired(const Component& owner, std::string_view field, const void* ref) {
    if (ref) return;
    const std::string object = owner.gameObject().name;
    const std::string& cls = owner.Info().name;
    // A string_view need not end in a null character, which %s relies on, so the field name is
    // copied into a string first.
    std::fprintf(stderr, "Scene set-up left %s.%s unset on object \"%s\"\n", cls.c_str(),
                 std::string(field).c_str(), object.c_str());
    std::abort();
}

void RequireReferences(const Component& owner, std::initializer_list<std::string_view> mayBeEmpty) {
    for (const FieldInfo& field : owner.Info().fields) {
        // Static fields do not belong to one owner, so they are not checked.
        if (field.isStatic ||
            std::find(mayBeEmpty.begin(), mayBeEmpty.end(), field.name) != mayBeEmpty.end())
            continue;
        const Value v = field.get(&owner);
        // A null pointer still holds its pointer type, so is<> finds the unset reference; values
        // of other types pass both tests. The first null one aborts, so later ones go unreported.
        if (v.is<GameObject*>()) RequireWired(owner, field.name, v.as<GameObject*>());
        if (v.is<Component*>()) RequireWired(owner, field.name, v.as<Component*>());
    }
}

}  // namespace sky

// Lookups in the description tables.
#include "platform/core/describe.h"

#include <map>

namespace sky {
namespace {

// Looks up descriptions by name, with a linear scan inside a class and an ordered map across
// classes.
std::map<std::string, const ClassInfo*, std::less<>>& Registry() {
    static std::map<std::string, const ClassInfo*, std::less<>> classes;
    return classes;
}

}  // namespace

const FieldInfo* ClassInfo::Field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const OpInfo* ClassInfo::Op(std::string_view opName) const {
    for (const OpInfo& o : ops)
        if (o.name == opName) return &o;
    return nullptr;
}

void ClassRegistry::Register(const ClassInfo& info) {
    // The first registration of a name stays and repeats change nothing. Only the pointer is kept,
    // so the info must outlive the registry's use.
    Registry().try_emplace(info.name, &info);
}

const ClassInfo* ClassRegistry::Find(std::string_view name) {
    auto it = Registry().find(name);
    return it == Registry().end() ? nullptr : it->second;
}

}  // namespace sky

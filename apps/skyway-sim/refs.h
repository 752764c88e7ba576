// Resolving the runner's references: Class.field, Class.field[i], object paths, /child, .field.
#pragma once

#include <string>

#include "platform/core/core.h"

namespace sky::sim {

struct Resolved {
    enum class Status { Found, Missing, Unknown };
    Status status = Status::Missing;
    Value value;
    std::string message;  // why it is missing or unknown

    bool found() const { return status == Status::Found; }
};

Resolved Resolve(const std::string& ref);

// The object a value names: the object itself, or a component's object; null otherwise.
GameObject* ObjectOf(const Value& value);

}  // namespace sky::sim

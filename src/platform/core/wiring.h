// Scene set-up faults: a reference that set-up should have filled and did not.
#pragma once

#include <initializer_list>
#include <string_view>

namespace sky {

class Component;

// Aborts with a sentence naming the object, its class and the field when ref is null: a missing
// reference is a programming error, found once after set-up instead of skipped at every call.
void RequireWired(const Component& owner, std::string_view field, const void* ref);

// The same for every described reference of owner (an object or a component field), first to
// last; the fields named in mayBeEmpty are left alone.
void RequireReferences(const Component& owner, std::initializer_list<std::string_view> mayBeEmpty);

}  // namespace sky

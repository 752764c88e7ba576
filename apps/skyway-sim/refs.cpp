// Walks a reference through the description tables and the object tree.
#include "refs.h"

#include <charconv>

namespace sky::sim {
namespace {

// Turns a text such as Class.field[2]/Child into a value by walking from a class or object through
// fields, array elements and child objects. Resolve reads the head, then takes one step per
// separator, each step replacing the current value with what it leads to. Unknown marks a
// reference that is malformed or names no such field, Missing one whose object, child or element
// is not there now, and callers treat the two differently. ObjectOf gives the object behind a
// result.
Resolved Missing(std::string why) {
    return {Resolved::Status::Missing, {}, std::move(why)};
}
Resolved Unknown(std::string why) {
    return {Resolved::Status::Unknown, {}, std::move(why)};
}
Resolved Found(Value v) {
    return {Resolved::Status::Found, std::move(v), {}};
}

// Leaves i on the separator that ended the name, or at the end of the text. The name may be empty,
// so callers check for that where it matters.
std::string ReadName(const std::string& ref, std::size_t& i) {
    const std::size_t start = i;
    while (i < ref.size() && ref[i] != '.' && ref[i] != '/' && ref[i] != '[') ++i;
    return ref.substr(start, i - start);
}

Component* ComponentNamed(const GameObject& object, std::string_view className) {
    for (const auto& c : object.components())
        if (c->Info().name == className) return c.get();
    return nullptr;
}

// ".name" on an object: one of its components by class, else the first field of that name.
Resolved FieldOfObject(const GameObject& object, const std::string& name) {
    // A component class wins over a field of the same name. Among fields, the first component that
    // has one decides.
    if (Component* c = ComponentNamed(object, name)) return Found(Value(c));
    for (const auto& c : object.components())
        if (const FieldInfo* f = c->Info().Field(name)) return Found(f->get(c.get()));
    return Unknown("no component of " + object.name + " has a field " + name);
}

// Here the component's own field comes first and a sibling component second, the reverse of
// FieldOfObject.
Resolved FieldOfComponent(Component& c, const std::string& name) {
    if (const FieldInfo* f = c.Info().Field(name)) return Found(f->get(&c));
    if (Component* sibling = ComponentNamed(c.gameObject(), name)) return Found(Value(sibling));
    return Unknown(c.Info().name + " has no field " + name);
}

}  // namespace

// Null for plain values as well as for null references; callers that must tell them apart look at
// the value themselves.
GameObject* ObjectOf(const Value& value) {
    if (auto* o = value.get<GameObject*>()) return *o;
    if (auto* c = value.get<Component*>()) return *c ? &(*c)->gameObject() : nullptr;
    return nullptr;
}

Resolved Resolve(const std::string& ref) {
    std::size_t i = 0;
    const std::string head = ReadName(ref, i);
    if (head.empty()) return Unknown("empty reference");
    Resolved current;
    // The head counts as a class only when a dot follows. A registered name on its own, or before
    // a slash, is looked up as an object.
    if (const ClassInfo* info = ClassRegistry::Find(head);
        info && i < ref.size() && ref[i] == '.') {
        ++i;
        const std::string field = ReadName(ref, i);
        const FieldInfo* f = info->Field(field);
        if (!f) return Unknown(head + " has no field " + field);
        Component* live = Engine::Get().FindComponent(head);
        // A static field can be read without an instance, so live may be null in the call below;
        // other fields need a live component.
        if (!live && !f->isStatic) return Missing("no live " + head);
        current = Found(f->get(live));
    } else {
        GameObject* object = Engine::Get().FindObject(head, true);
        if (!object) return Missing("no object " + head);
        current = Found(Value(object));
    }

    while (i < ref.size()) {
        const char sep = ref[i++];
        if (sep == '[') {
            const std::size_t close = ref.find(']', i);
            if (close == std::string::npos) return Unknown("unclosed [ in " + ref);
            int index = -1;
            auto [end, ec] = std::from_chars(ref.data() + i, ref.data() + close, index);
            // The number must fill the brackets: [] and [1x] are refused here, while [-1] parses
            // and is reported as missing below.
            if (ec != std::errc() || end != ref.data() + close)
                return Unknown("bad index in " + ref);
            i = close + 1;
            const auto* array = current.value.get<Value::Array>();
            if (!array) return Unknown("not an array before [" + std::to_string(index) + "]");
            if (index < 0 || index >= static_cast<int>(array->size()))
                return Missing("index " + std::to_string(index) + " past the array");
            // The element is copied into the argument before current, which holds the array, is
            // overwritten.
            current = Found((*array)[index]);
            continue;
        }
        const std::string name = ReadName(ref, i);
        if (name.empty()) return Unknown("empty name in " + ref);
        if (sep == '/') {
            GameObject* object = ObjectOf(current.value);
            if (!object) return Missing("no object before /" + name);
            GameObject* child = object->FindChild(name);
            if (!child) return Missing(object->name + " has no child " + name);
            current = Found(Value(child));
        } else {
            // The outer pointer tells whether the value is a component at all, the inner one
            // whether that reference is null.
            if (auto* c = current.value.get<Component*>()) {
                if (!*c) return Missing("null reference before ." + name);
                current = FieldOfComponent(**c, name);
            } else if (auto* o = current.value.get<GameObject*>()) {
                if (!*o) return Missing("null reference before ." + name);
                current = FieldOfObject(**o, name);
            } else {
                return Unknown("." + name + " on a plain value");
            }
            // Stops at the first failed step, so its own message reaches the caller.
            if (!current.found()) return current;
        }
    }
    // A reference that ends in a null field is still Found; null is reported only when another
    // step tries to go through it.
    return current;
}

}  // namespace sky::sim

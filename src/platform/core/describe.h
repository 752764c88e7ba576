// The per-component description table: fields and bindable operations by name.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/value.h"

namespace sky {

// Gives components a table of named fields and operations, so code that holds just a Component
// pointer can read, write and call them through Value. Describe fills a ClassInfo by chained
// calls, wrapping each member in closures that cast the component back to its class T. Those casts
// are unchecked, so a table's instance entries may only be used on components of the class it
// describes. ToValue and FromValue do the conversions, and FromValue answers false on a mismatch.
class Routine;

// For a static field both closures ignore the component argument.
struct FieldInfo {
    std::string name;
    bool isStatic = false;
    std::function<Value(const Component*)> get;
    // False when the value does not fit the field's type.
    std::function<bool(Component*, const Value&)> set;
};

enum class ArgKind { None, Bool, Int, Float, Text };

// The kind in arg tells the caller what value to pass; with None, the value given to invoke is
// ignored.
struct OpInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    bool isStatic = false;
    std::function<void(Component*, const Value&)> invoke;
};

struct ClassInfo {
    std::string name;
    std::vector<FieldInfo> fields;
    std::vector<OpInfo> ops;

    // Null when no name matches. The result points into fields, so adding entries to the table may
    // invalidate it.
    const FieldInfo* Field(std::string_view fieldName) const;
    const OpInfo* Op(std::string_view opName) const;
};

// Every described class by name; scene set-up registers them, and AddComponent does too.
class ClassRegistry {
  public:
    static void Register(const ClassInfo& info);
    static const ClassInfo* Find(std::string_view name);
};

namespace describe_detail {

// Lets the conversions below recognise a vector and recurse into its elements.
template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

template <class M>
Value ToValue(const M& m) {
    if constexpr (std::is_enum_v<M>) {
        return Value(static_cast<int>(m));
    } else if constexpr (std::is_same_v<M, double>) {
        // Stored as a float, so a double field loses its extra precision when read.
        return Value(static_cast<float>(m));
    } else if constexpr (std::is_pointer_v<M> &&
                         std::is_base_of_v<Component, std::remove_pointer_t<M>>) {
        // Stored as a plain Component pointer whatever the member's class, which is the type
        // FromValue looks for; that also means dropping const.
        return Value(
            static_cast<Component*>(const_cast<std::remove_const_t<std::remove_pointer_t<M>>*>(m)));
    } else if constexpr (IsVector<M>::value) {
        Value::Array out;
        out.reserve(m.size());
        for (const auto& e : m) out.push_back(ToValue(e));
        return Value(std::move(out));
    } else {
        return Value(m);
    }
}

template <class M>
bool FromValue(const Value& v, M& out) {
    if constexpr (std::is_enum_v<M>) {
        if (!v.is<int>()) return false;
        out = static_cast<M>(v.as<int>());
        return true;
    } else if constexpr (std::is_same_v<M, float> || std::is_same_v<M, double>) {
        // A float or double field takes an int as well, so 3 becomes 3.0. The reverse fails: an
        // int field falls to the last branch, which wants the exact type.
        if (v.is<float>())
            out = static_cast<M>(v.as<float>());
        else if (v.is<int>())
            out = static_cast<M>(v.as<int>());
        else
            return false;
        return true;
    } else if constexpr (std::is_pointer_v<M> &&
                         std::is_base_of_v<Component, std::remove_pointer_t<M>>) {
        // An empty value clears the reference instead of counting as a mismatch.
        if (v.empty()) {
            out = nullptr;
            return true;
        }
        if (!v.is<Component*>()) return false;
        auto* typed = dynamic_cast<M>(v.as<Component*>());
        // dynamic_cast yields null both for a null pointer and for a component of another class;
        // this refuses just the second.
        if (!typed && v.as<Component*>()) return false;
        out = typed;
        return true;
    } else if constexpr (std::is_same_v<M, GameObject*>) {
        if (v.empty()) {
            out = nullptr;
            return true;
        }
        if (!v.is<GameObject*>()) return false;
        out = v.as<GameObject*>();
        return true;
    } else if constexpr (IsVector<M>::value) {
        if (!v.is<Value::Array>()) return false;
        // Filled apart from the member, so one bad element leaves the old contents whole: 1, 2 and
        // a text offered to a vector of int changes nothing.
        M items;
        for (const Value& e : v.as<Value::Array>()) {
            typename M::value_type item{};
            if (!FromValue(e, item)) return false;
            items.push_back(item);
        }
        out = std::move(items);
        return true;
    } else {
        if (!v.is<M>()) return false;
        out = v.as<M>();
        return true;
    }
}

template <class A>
constexpr ArgKind KindOf() {
    using D = std::decay_t<A>;
    // bool has to be tested first, because is_integral is true for it too.
    if constexpr (std::is_same_v<D, bool>)
        return ArgKind::Bool;
    else if constexpr (std::is_integral_v<D>)
        return ArgKind::Int;
    else if constexpr (std::is_floating_point_v<D>)
        return ArgKind::Float;
    else
        return ArgKind::Text;
}

template <class A>
std::decay_t<A> ArgFrom(const Value& v) {
    using D = std::decay_t<A>;
    // When the value does not fit, out keeps its initial value, so the operation still runs, with
    // 0, false or an empty string.
    D out{};
    FromValue(v, out);
    return out;
}

// Starts the routine an operation returns on the component that owns it.
void StartOwnedRoutine(Component* owner, Routine routine);

}  // namespace describe_detail

// Builds a ClassInfo: Describe<LevelManager>("LevelManager").Field(...).Op(...).
template <class T>
class Describe {
  public:
    explicit Describe(std::string name) { info_.name = std::move(name); }

    // Owner may be a base class of T: inherited fields are described by each class.
    template <class M, class Owner>
    Describe& Field(std::string name, M Owner::*member) {
        static_assert(std::is_base_of_v<Owner, T>);
        // The member pointer is captured by value and applied to whichever component is passed in,
        // so one table serves every instance of T.
        info_.fields.push_back(
            {std::move(name), false,
             [member](const Component* c) {
                 return describe_detail::ToValue(static_cast<const T*>(c)->*member);
             },
             [member](Component* c, const Value& v) {
                 return describe_detail::FromValue(v, static_cast<T*>(c)->*member);
             }});
        return *this;
    }

    // Captures the variable's address, so the variable must live as long as the table and its
    // copies.
    template <class M>
    Describe& Static(std::string name, M* variable) {
        info_.fields.push_back(
            {std::move(name), true,
             [variable](const Component*) { return describe_detail::ToValue(*variable); },
             [variable](Component*, const Value& v) {
                 return describe_detail::FromValue(v, *variable);
             }});
        return *this;
    }

    // A read-only computed field.
    template <class F>
    Describe& Computed(std::string name, F getter) {
        // The setter's constant false looks to the caller like a value that does not fit.
        info_.fields.push_back({std::move(name), false,
                                [getter](const Component* c) {
                                    return describe_detail::ToValue(
                                        getter(*static_cast<const T*>(c)));
                                },
                                [](Component*, const Value&) { return false; }});
        return *this;
    }

    // The method's own signature picks between the two Op forms: no parameter here, exactly one
    // below.
    template <class R, class Owner>
    Describe& Op(std::string name, R (Owner::*fn)()) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.ops.push_back(
            {std::move(name), ArgKind::None, false, [fn](Component* c, const Value&) {
                 Invoke(c, [&] { return (static_cast<T*>(c)->*fn)(); });
             }});
        return *this;
    }

    // The argument is converted anew at each call; a method taking a const reference gets a
    // temporary that lives until the method returns.
    template <class R, class A, class Owner>
    Describe& Op(std::string name, R (Owner::*fn)(A)) {
        static_assert(std::is_base_of_v<Owner, T>);
        info_.ops.push_back(
            {std::move(name), describe_detail::KindOf<A>(), false,
             [fn](Component* c, const Value& v) {
                 Invoke(c,
                        [&] { return (static_cast<T*>(c)->*fn)(describe_detail::ArgFrom<A>(v)); });
             }});
        return *this;
    }

    template <class R>
    Describe& StaticOp(std::string name, R (*fn)()) {
        info_.ops.push_back(
            {std::move(name), ArgKind::None, true,
             [fn](Component* c, const Value&) { Invoke(c, [&] { return fn(); }); }});
        return *this;
    }

    // Lets a whole chain initialise a ClassInfo directly, as a StaticInfo does with its local
    // static; the info is copied out of the builder.
    operator ClassInfo() const { return info_; }

  private:
    // An operation that returns a routine starts it on the component, as a bound button would.
    template <class Call>
    static void Invoke(Component* c, Call&& call) {
        using R = decltype(call());
        // decltype above only asks for the type, so the operation runs once. The starter is
        // defined in component.cpp, since component.h includes this header and Routine is merely
        // declared here.
        if constexpr (std::is_same_v<R, Routine>) {
            describe_detail::StartOwnedRoutine(c, call());
        } else {
            call();
        }
    }

    ClassInfo info_;
};

}  // namespace sky

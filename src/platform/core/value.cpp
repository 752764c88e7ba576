// Text forms of described values.
#include "platform/core/value.h"

#include "platform/core/component.h"
#include "platform/core/number_text.h"
#include "platform/core/object.h"

namespace sky {
namespace {

// Gives the shortest digits that read back as the same float, so 0.1f prints as 0.1.
std::string FloatText(float f) {
    return ShortestText(f);
}

}  // namespace

// std::visit picks the overload by the type held, so the visitor must be able to take every
// alternative in Storage.
std::string Value::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "none"; }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(int i) const { return std::to_string(i); }
        std::string operator()(float f) const { return FloatText(f); }
        // Quotes set text apart from the other forms, so the string "true" differs from the bool;
        // quotes inside the text are not escaped.
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
        std::string operator()(Vec2 v) const { return FloatText(v.x) + " " + FloatText(v.y); }
        std::string operator()(Vec3 v) const {
            return FloatText(v.x) + " " + FloatText(v.y) + " " + FloatText(v.z);
        }
        std::string operator()(Color c) const {
            return FloatText(c.r) + " " + FloatText(c.g) + " " + FloatText(c.b) + " " +
                   FloatText(c.a);
        }
        // A null reference reads the same as an empty value.
        std::string operator()(GameObject* o) const { return o ? o->name : "none"; }
        std::string operator()(Component* c) const {
            return c ? c->gameObject().name + " (" + c->Info().name + ")" : "none";
        }
        std::string operator()(const Array& a) const {
            std::string out = "[";
            // Elements go through ToString again, so arrays can nest: 1, true and "a" give [1,
            // true, "a"], and an empty array gives [].
            for (std::size_t i = 0; i < a.size(); ++i) out += (i ? ", " : "") + a[i].ToString();
            return out + "]";
        }
    };
    return std::visit(Visitor{}, v_);
}

}  // namespace sky

// A described field's value as the scene set-up and the scenario runner see it.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/core/math.h"

namespace sky {

class GameObject;
class Component;

class Value {
  public:
    using Array = std::vector<Value>;
    using Storage = std::variant<std::monostate, bool, int, float, std::string, Vec2, Vec3, Color,
                                 GameObject*, Component*, Array>;

    Value() = default;
    Value(bool b) : v_(b) {}
    Value(int i) : v_(i) {}
    Value(float f) : v_(f) {}
    Value(std::string s) : v_(std::move(s)) {}
    Value(const char* s) : v_(std::string(s)) {}
    Value(Vec2 v) : v_(v) {}
    Value(Vec3 v) : v_(v) {}
    Value(Color c) : v_(c) {}
    Value(GameObject* o) : v_(o) {}
    Value(Component* c) : v_(c) {}
    Value(Array a) : v_(std::move(a)) {}

    template <class T>
    bool is() const {
        return std::holds_alternative<T>(v_);
    }
    template <class T>
    const T& as() const {
        return std::get<T>(v_);
    }
    template <class T>
    const T* get() const {
        return std::get_if<T>(&v_);
    }
    bool empty() const { return is<std::monostate>(); }
    const Storage& storage() const { return v_; }

    // Readable form for messages: numbers as the runner prints them, refs by object name.
    std::string ToString() const;

  private:
    Storage v_;
};

}  // namespace sky

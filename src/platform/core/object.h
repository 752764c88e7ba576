// A scene object: name, tag, layer, active flag, place in the tree, transform and components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/transform.h"

namespace sky {

class Engine;

class GameObject {
  public:
    // Created in the current scene (or under parent, in the parent's scene).
    static GameObject& Create(std::string name, GameObject* parent = nullptr);
    // Removed at the end of the frame, with its children; hooks stop at once.
    static void Destroy(GameObject* object);
    // The first object of that name anywhere, or null; "A/B" walks down from a root.
    static GameObject* Find(std::string_view path);

    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag = "Untagged";
    int layer = 0;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool on);
    bool CompareTag(std::string_view t) const { return tag == t; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    void SetParent(GameObject* newParent, bool keepWorldPose = false);
    // A direct or deeper child by name or "A/B" path.
    GameObject* FindChild(std::string_view path) const;
    GameObject* child(std::size_t index) const;

    // Marks this root object to survive scene loads.
    void DontDestroyOnLoad();
    bool survivesLoad() const { return survivesLoad_; }
    bool destroyed() const { return destroyed_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        Attach(std::move(component));
        return ref;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>()) return t;
        for (GameObject* child : children_)
            if (includeInactive || child->activeSelf_)
                if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (GameObject* child : children_)
            if (includeInactive || child->activeSelf_)
                child->GetComponentsInChildren(out, includeInactive);
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    explicit GameObject(std::string objectName);
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);

    Transform transform_{*this};
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesLoad_ = false;
    bool destroyed_ = false;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace sky

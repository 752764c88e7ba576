// Scene objects: the tree, activation and components.
#include "platform/core/object.h"

#include "platform/core/engine.h"

namespace sky {

GameObject::GameObject(std::string objectName) : name(std::move(objectName)) {}

GameObject::~GameObject() = default;

// The constructor is private and Engine is a friend, so new objects are made through the engine.
GameObject& GameObject::Create(std::string name, GameObject* parent) {
    return Engine::Get().CreateObject(std::move(name), parent);
}

void GameObject::Destroy(GameObject* object) {
    if (object) Engine::Get().RequestDestroy(*object);
}

GameObject* GameObject::Find(std::string_view path) {
    return Engine::Get().FindObject(path, false);
}

// The back pointer is set before the engine hears of the component, so gameObject() can already be
// used by then. The move empties the parameter, hence the call through components_.back().
void GameObject::Attach(std::unique_ptr<Component> component) {
    component->object_ = this;
    components_.push_back(std::move(component));
    Engine::Get().Attached(*components_.back());
}

void GameObject::SetActive(bool on) {
    if (activeSelf_ == on) return;
    activeSelf_ = on;
    // Under an inactive parent only the object's own flag changes; its effective state stays false
    // until the parent wakes.
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // Children depend on this object only through its effective state, so when that is unchanged
    // the whole subtree can be skipped.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    Engine& engine = Engine::Get();
    // Parents wake before their children and are put to sleep after them.
    if (now) engine.Activated(*this);
    // Indexing stays valid if a hook adds children and the vector reallocates, which would break
    // iterators.
    for (std::size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActive(now);
    if (!now) engine.Deactivated(*this);
}

void GameObject::SetParent(GameObject* newParent, bool keepWorldPose) {
    // The world pose is worked out through the parent chain, so it must be read before the link
    // changes.
    const Vec3 worldPos = transform_.position();
    const Quat worldRot = transform_.rotation();
    const int listeners = transform_.listenersBelow_;
    if (parent_) {
        // The counts of the subtree move with it: with 2 listeners below, each old ancestor loses
        // 2 and each new one gains 2. Otherwise Moved() would skip or search the wrong branches.
        if (listeners) parent_->transform_.CountListeners(-listeners);
        std::erase(parent_->children_, this);
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        if (listeners) parent_->transform_.CountListeners(listeners);
    }
    // Position and rotation are kept, but the local scale is untouched, so the world scale can
    // still change with the new parent.
    if (keepWorldPose) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
    }
    // The chain above has changed even where the local pose has not.
    transform_.Moved();
    RefreshActive(parent_ ? parent_->activeInHierarchy_ : true);
}

// Each path segment is matched against direct children only. If the rest of "A/B" is not found
// under the first "A", the search goes on with the next sibling of that name.
GameObject* GameObject::FindChild(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (GameObject* child : children_) {
        if (child->destroyed_ || child->name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (GameObject* found = child->FindChild(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

GameObject* GameObject::child(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

void GameObject::DontDestroyOnLoad() {
    GameObject* root = this;
    while (root->parent_) root = root->parent_;
    // The flag goes on the topmost ancestor, whichever object in the tree was asked.
    root->survivesLoad_ = true;
}

}  // namespace sky

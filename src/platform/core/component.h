// The base of every scene component: its hooks, its object and its routines.
#pragma once

#include <cstdint>

#include "platform/core/describe.h"

namespace sky {

class Collider;
class GameObject;
class Transform;
class Routine;

// Declares the class's description table; its .cpp defines StaticInfo() with Describe<...>.
#define SKY_COMPONENT(ClassName)                    \
  public:                                           \
    static const ::sky::ClassInfo& StaticInfo();    \
    const ::sky::ClassInfo& Info() const override { \
        return StaticInfo();                        \
    }                                               \
                                                    \
  private:

class Component {
  public:
    virtual ~Component();
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnApplicationFocus(bool) {}

    virtual const ClassInfo& Info() const = 0;

    GameObject& gameObject() const { return *object_; }
    Transform& transform() const;
    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    // Enabled, and its object active in the hierarchy: the hooks run.
    bool isActiveAndEnabled() const;
    // Position among every component created so far; engine phases run in this order.
    std::uint64_t createdOrder() const { return createdOrder_; }

    // Starts a waiting routine owned by this component; it runs to its first wait at once.
    void StartCoroutine(Routine routine);
    void StopAllCoroutines();

  private:
    friend class GameObject;
    friend class Engine;

    GameObject* object_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyed_ = false;
    std::uint64_t createdOrder_ = 0;
};

}  // namespace sky

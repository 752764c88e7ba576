// Component state changes that reach the engine.
#include "platform/core/component.h"

#include "platform/core/engine.h"

namespace sky {

// Carries enabling and disabling through to a component's hooks, and hands its routines to the
// engine with the component as their owner.
Component::~Component() = default;

Transform& Component::transform() const {
    return object_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed_ && object_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // Before the component has awoken, just the flag is stored and no hook runs.
    if (!awoken_) return;
    if (on && !live_ && !destroyed_ && object_->activeInHierarchy()) {
        // Set before the hook, so a hook that calls SetEnabled(false) finds the component live and
        // gets its OnDisable.
        live_ = true;
        OnEnable();
    } else if (!on && live_) {
        live_ = false;
        OnDisable();
    }
}

void Component::StartCoroutine(Routine routine) {
    Engine::Get().StartRoutine(this, std::move(routine));
}

void Component::StopAllCoroutines() {
    Engine::Get().StopRoutines(this);
}

namespace describe_detail {

void StartOwnedRoutine(Component* owner, Routine routine) {
    owner->StartCoroutine(std::move(routine));
}

}  // namespace describe_detail
}  // namespace sky

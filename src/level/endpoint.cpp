// Gated by its own flag only: whatever else happened, a car that reaches the finish clears.
#include "level/endpoint.h"

#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics.h"

namespace sky {

// Clears the level when a collider tagged Player enters the finish volume; later entries are only
// logged.
Endpoint* Endpoint::instance = nullptr;

const ClassInfo& Endpoint::StaticInfo() {
    static const ClassInfo info = Describe<Endpoint>("Endpoint")
                                      .Static("instance", &Endpoint::instance)
                                      .Field("context", &Endpoint::context)
                                      .Field("once", &Endpoint::once);
    return info;
}

void Endpoint::Awake() {
    instance = this;
}

void Endpoint::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void Endpoint::OnTriggerEnter(Collider& other) {
    DevLog::Write("Triggered: " + other.gameObject().name);
    if (!other.gameObject().CompareTag("Player") || once) return;
    // Set before the level is told, so a car entering with several colliders, or coming back
    // through the volume, clears it a single time.
    once = true;
    context->levelManager->LevelClear();
    DevLog::Write("Triggered");
}

}  // namespace sky

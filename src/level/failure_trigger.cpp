// Once a checkpoint is passed a fall never fails: it revives, as often as the car falls.
#include "level/failure_trigger.h"

#include "level/check_point_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics.h"

namespace sky {

// Answers a fall of the player's car: with a revive point recorded it has the checkpoint manager
// put the car back, otherwise it fails the level.
FailureTrigger* FailureTrigger::instance = nullptr;

const ClassInfo& FailureTrigger::StaticInfo() {
    static const ClassInfo info = Describe<FailureTrigger>("FailureTrigger")
                                      .Static("instance", &FailureTrigger::instance)
                                      .Field("context", &FailureTrigger::context)
                                      .Field("once", &FailureTrigger::once);
    return info;
}

void FailureTrigger::Awake() {
    instance = this;
}

void FailureTrigger::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FailureTrigger::OnTriggerEnter(Collider& other) {
    DevLog::Write("Failure Triggered");
    if (!other.gameObject().CompareTag("Player")) return;
    if (context->checkPointManager->RevivePosition) {
        context->checkPointManager->Revive();
    } else if (!once) {
        // Only the failing branch is limited to one run, so further colliders of the same car do
        // not fail the level again, while a revive point recorded later still works.
        once = true;
        context->levelManager->LevelFailed();
    }
}

}  // namespace sky

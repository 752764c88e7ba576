// Every pass of the car, also a second one, moves the revive point here.
#include "level/check_point.h"

#include "frontend/sound_manager.h"
#include "level/check_point_manager.h"
#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics.h"

namespace sky {

// When a collider tagged Player enters, hands the revive point to the checkpoint manager, has the
// level offer the revive button and plays a sound.
CheckPoint* CheckPoint::instance = nullptr;

const ClassInfo& CheckPoint::StaticInfo() {
    static const ClassInfo info = Describe<CheckPoint>("CheckPoint")
                                      .Static("instance", &CheckPoint::instance)
                                      .Field("context", &CheckPoint::context);
    return info;
}

void CheckPoint::Awake() {
    instance = this;
}

void CheckPoint::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CheckPoint::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    // The object's first child marks where and which way the car is put back, so it must exist and
    // stay first.
    context->checkPointManager->RevivePosition = gameObject().child(0);
    context->levelManager->SetReviveButton(true);
    context->soundManager->PlaySound(1);
}

}  // namespace sky

// The revive: the car's body at the revive point, restarted from rest.
#include "level/check_point_manager.h"

#include "level/gameplay_context.h"
#include "level/level_manager.h"
#include "platform/physics/physics.h"

namespace sky {

CheckPointManager* CheckPointManager::instance = nullptr;

const ClassInfo& CheckPointManager::StaticInfo() {
    static const ClassInfo info = Describe<CheckPointManager>("CheckPointManager")
                                      .Static("instance", &CheckPointManager::instance)
                                      .Field("context", &CheckPointManager::context)
                                      .Field("RevivePosition", &CheckPointManager::RevivePosition)
                                      .Op("Revive", &CheckPointManager::Revive);
    return info;
}

void CheckPointManager::Awake() {
    instance = this;
}

void CheckPointManager::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CheckPointManager::Revive() {
    // Pressed before any checkpoint, the revive button has nowhere to go; with no car set up
    // there is nothing to put back.
    Rigidbody* car = context->levelManager->mainCarRigidBody;
    if (!RevivePosition || !car) return;
    Rigidbody& body = *car;
    const Transform& point = RevivePosition->transform();
    body.SetPose(point.position(), point.rotation());
    // Kinematic and at once dynamic again: the body restarts from rest.
    body.SetKinematic(true);
    body.SetKinematic(false);
}

}  // namespace sky

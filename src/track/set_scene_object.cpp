// SetSceneObject: the object starts as !status and takes status on every arrival of the car.
#include "track/set_scene_object.h"

#include "frontend/sound_manager.h"
#include "level/gameplay_context.h"
#include "platform/physics/collider.h"

namespace sky {

// The start and the trigger work as a pair on one target object: the first sets the opposite of
// status, the second sets status itself. With status false the object is visible at first and
// disappears on arrival. Nothing restores the starting state afterwards, so a later arrival sets
// the same state again.
SetSceneObject* SetSceneObject::instance = nullptr;

void SetSceneObject::Awake() {
    instance = this;
}

void SetSceneObject::Start() {
    sceneObject->SetActive(!status);
}

void SetSceneObject::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    sceneObject->SetActive(status);
    // Not limited to the first arrival, so the sound repeats with each entry. The context is
    // needed only when playSound is set.
    if (playSound) context->soundManager->PlaySound(kArrivalSound);
}

const ClassInfo& SetSceneObject::StaticInfo() {
    static const ClassInfo info = Describe<SetSceneObject>("SetSceneObject")
                                      .Static("instance", &SetSceneObject::instance)
                                      .Field("sceneObject", &SetSceneObject::sceneObject)
                                      .Field("status", &SetSceneObject::status)
                                      .Field("playSound", &SetSceneObject::playSound)
                                      .Field("audioClipIndex", &SetSceneObject::audioClipIndex)
                                      .Field("context", &SetSceneObject::context);
    return info;
}

}  // namespace sky

// AutoRotate: on each arrival of the car, turn the piece the shortest way over 0.5 s.
#include "track/auto_rotate.h"

#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace sky {

AutoRotate* AutoRotate::instance = nullptr;

void AutoRotate::Awake() {
    instance = this;
}

void AutoRotate::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    TweenLocalRotation(ObjectToRotate->transform(), newRotation, 0.5f);
}

const ClassInfo& AutoRotate::StaticInfo() {
    static const ClassInfo info = Describe<AutoRotate>("AutoRotate")
                                      .Static("instance", &AutoRotate::instance)
                                      .Field("ObjectToRotate", &AutoRotate::ObjectToRotate)
                                      .Field("newRotation", &AutoRotate::newRotation);
    return info;
}

}  // namespace sky

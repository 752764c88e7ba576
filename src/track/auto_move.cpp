// AutoMove: sink to local y -1000 over 1 s at the start, rise back over 0.5 s on each arrival.
#include "track/auto_move.h"

#include "platform/physics/collider.h"
#include "platform/tween/tween.h"

namespace sky {

AutoMove* AutoMove::instance = nullptr;

void AutoMove::Awake() {
    instance = this;
}

void AutoMove::Start() {
    Transform& piece = ObjectToRotate->transform();
    startingPosition = piece.localPosition();
    TweenLocalPositionY(piece, -1000, 1);
}

void AutoMove::OnTriggerEnter(Collider& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    TweenLocalPosition(ObjectToRotate->transform(), startingPosition, 0.5f);
}

const ClassInfo& AutoMove::StaticInfo() {
    static const ClassInfo info = Describe<AutoMove>("AutoMove")
                                      .Static("instance", &AutoMove::instance)
                                      .Field("ObjectToRotate", &AutoMove::ObjectToRotate)
                                      .Field("startingPosition", &AutoMove::startingPosition);
    return info;
}

}  // namespace sky

// Drag-to-orbit and the idle spin of the garage camera.
#include "garage/camera_follow_script.h"

#include "garage/follow_player.h"
#include "platform/input/input.h"
#include "platform/ui/event_system.h"

namespace sky {

// Each frame either spins the garage rig idly or turns a one-finger drag into its orbit angles. A
// drag is measured from the point and angles stored when the finger went down, and the result goes
// into FollowPlayer's offset. The rig limits and eases towards that offset in its own LateUpdate,
// so nothing here turns the camera directly.
CameraFollowScript* CameraFollowScript::instance = nullptr;

const ClassInfo& CameraFollowScript::StaticInfo() {
    using C = CameraFollowScript;
    static const ClassInfo info = Describe<C>("CameraFollowScript")
                                      .Field("Canvas", &C::Canvas)
                                      .Field("can", &C::can)
                                      .Static("instance", &C::instance)
                                      .Field("followPlayer", &C::followPlayer)
                                      .Field("isInControl", &C::isInControl)
                                      .Field("firstpoint", &C::firstpoint)
                                      .Field("secondpoint", &C::secondpoint)
                                      .Field("xAngle", &C::xAngle)
                                      .Field("yAngle", &C::yAngle)
                                      .Field("xAngTemp", &C::xAngTemp)
                                      .Field("yAngTemp", &C::yAngTemp)
                                      .Op("IsPointerOverUIObject", &C::IsPointerOverUIObject)
                                      .Op("SetInControl", &C::SetInControl);
    return info;
}

void CameraFollowScript::Awake() {
    instance = this;
    RequireWired(*this, "followPlayer", followPlayer);
    RequireWired(*this, "Canvas", Canvas);
}

void CameraFollowScript::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void CameraFollowScript::Start() {
    xAngle = 0;
    yAngle = 0;
    can = true;
}

void CameraFollowScript::Update() {
    // The interface is asked only when exactly one finger is down. The test runs every frame, so a
    // second finger or a finger over a control also interrupts a drag under way.
    if (Input::touchCount() != 1 || IsPointerOverUIObject() || isInControl) {
        Canvas->SetActive(true);
        // Per frame, so the spin's speed follows the frame rate.
        followPlayer->offset.y += kIdleSpin;
        return;
    }
    // Holds back drags only; the idle branch has already returned.
    if (!can) return;
    const Touch touch = Input::GetTouch(0);
    if (touch.phase == TouchPhase::Began) {
        firstpoint = {touch.position.x, touch.position.y, 0};
        // Moves add to these stored angles instead of piling up frame by frame, so bringing the
        // finger back to its first point restores them.
        xAngTemp = xAngle;
        yAngTemp = yAngle;
    }
    if (touch.phase == TouchPhase::Moved) {
        secondpoint = {touch.position.x, touch.position.y, 0};
        const auto w = static_cast<float>(Screen::width());
        const auto h = static_cast<float>(Screen::height());
        // A drag across the full width is 180 degrees: 270 pixels to the right on a 1080 screen
        // add 45. A zero size would divide by zero, so the angle then keeps its value.
        if (w > 0) xAngle = xAngTemp + (secondpoint.x - firstpoint.x) * 180 / w;
        // The full height is 90 degrees with the sign turned: y growing by 480 on a 1920 screen
        // takes 22.5 off the pitch.
        if (h > 0) yAngle = yAngTemp + (secondpoint.y - firstpoint.y) * -90 / h;
        // The axes cross here: vertical travel is a turn about x, horizontal travel a turn about
        // y.
        followPlayer->offset.x = yAngle;
        followPlayer->offset.y = xAngle;
        // Hidden on movement, not on touch, so a still finger leaves the controls showing.
        Canvas->SetActive(false);
    }
}

// The pointer follows the first touch, so this asks about the finger.
bool CameraFollowScript::IsPointerOverUIObject() {
    return EventSystem::IsPointerOverUI(Input::mousePosition());
}

}  // namespace sky

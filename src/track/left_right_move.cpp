// LeftRightMove: local position = startPos + delta * sin(t * speed) per axis, t in game seconds.
#include "track/left_right_move.h"

#include <cmath>

namespace sky {

// Enabling records the local position as the centre of the sway, and the fixed step then places
// the object around it. Enabling again part-way through a sway makes that displaced point the new
// centre.
void LeftRightMove::OnEnable() {
    startPos = transform().localPosition();
}

void LeftRightMove::FixedUpdate() {
    const double t = Time::time();
    const Vec3 sway{static_cast<float>(std::sin(t * Xspeed)),
                    static_cast<float>(std::sin(t * Yspeed)),
                    static_cast<float>(std::sin(t * Zspeed))};
    // Set from the centre, not added to the last position, so rounding cannot build up. With delta
    // 1.5 and a sine of 1, x is startPos.x + 1.5.
    transform().SetLocalPosition(startPos + sway * delta);
}

const ClassInfo& LeftRightMove::StaticInfo() {
    static const ClassInfo info = Describe<LeftRightMove>("LeftRightMove")
                                      .Field("delta", &LeftRightMove::delta)
                                      .Field("Xspeed", &LeftRightMove::Xspeed)
                                      .Field("Yspeed", &LeftRightMove::Yspeed)
                                      .Field("Zspeed", &LeftRightMove::Zspeed)
                                      .Field("startPos", &LeftRightMove::startPos);
    return info;
}

}  // namespace sky

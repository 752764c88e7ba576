// The rig's follow and smooth turn, after every other per-frame update.
#include "garage/follow_player.h"

#include <algorithm>
#include <cmath>

namespace sky {

// Holds the rig at the player's position and eases its rotation towards the player's angles plus
// the orbit offset. Update removes roll, then LateUpdate places the rig, limits the offset and
// blends the rotation. Other code may write any pitch into offset, because it is limited here
// before use.
FollowPlayer* FollowPlayer::instance = nullptr;

const ClassInfo& FollowPlayer::StaticInfo() {
    using F = FollowPlayer;
    static const ClassInfo info = Describe<F>("FollowPlayer")
                                      .Field("damping", &F::damping)
                                      .Static("instance", &F::instance)
                                      .Field("player", &F::player)
                                      .Field("offset", &F::offset)
                                      .Field("low", &F::low)
                                      .Field("high", &F::high)
                                      .Field("playerRotation", &F::playerRotation);
    return info;
}

void FollowPlayer::Awake() {
    instance = this;
}

void FollowPlayer::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void FollowPlayer::Start() {
    Time::SetTimeScale(1);
}

void FollowPlayer::Update() {
    Vec3 e = transform().localEulerAngles();
    // Blending two level rotations can tilt the result slightly, so the roll is dropped before the
    // next blend starts from it.
    e.z = 0;
    transform().SetLocalEulerAngles(e);
}

Quat FollowPlayer::Lerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The nearer of the two equal rotations, so the turn never goes the long way round.
    const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    const float s = dot < 0 ? -1.0f : 1.0f;
    Quat q{a.x + (s * b.x - a.x) * t, a.y + (s * b.y - a.y) * t, a.z + (s * b.z - a.z) * t,
           a.w + (s * b.w - a.w) * t};
    const float len = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    // Unit rotations brought to the same side never blend to a length below about 0.71, so this
    // catches only inputs such as all zeros, where dividing would fail.
    if (len <= 1e-9f) return b;
    return {q.x / len, q.y / len, q.z / len, q.w / len};
}

void FollowPlayer::LateUpdate() {
    if (!player) return;
    // The position is copied outright; only the rotation is eased.
    transform().SetPosition(player->transform().position());
    playerRotation = player->transform().localRotation().EulerAngles();
    // Written out rather than std::clamp: a scene may give low above high.
    if (offset.x < static_cast<float>(low))
        offset.x = static_cast<float>(low);
    else if (offset.x > static_cast<float>(high))
        offset.x = static_cast<float>(high);
    offset.z = 0;
    // From here the field holds the target angles, no longer the player's own; it is read afresh
    // each frame, so offsets do not add up.
    playerRotation += offset;
    // The share grows with frame time: damping 6 at 30 frames a second covers 0.2 of the way. Lerp
    // caps it at 1, so a long frame lands on the target instead of passing it.
    transform().SetRotation(
        Lerp(transform().rotation(), Quat::Euler(playerRotation), Time::deltaTime() * damping));
}

}  // namespace sky

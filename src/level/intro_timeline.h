// The level intro's timeline: flies the intro camera along the track, then calls the intro's
// moments (chase camera, three-two-one-go, driving controls) at fixed times.
#pragma once

#include <vector>

#include "platform/core/core.h"
#include "platform/tween/tween.h"

namespace sky {

class GameplayContext;

class IntroTimeline : public Component {
    SKY_COMPONENT(IntroTimeline)
  public:
    // The scene's participants; the moments are the intro's, on its StartCutScene.
    GameplayContext* context = nullptr;
    GameObject* camera = nullptr;
    // Points the camera flies through, in order; it looks at lookAt on the way.
    std::vector<Vec3> path;
    Vec3 lookAt{};
    float flightSeconds = 1.5f;
    // After the flight: the chase camera, then each count, then go with the controls.
    float countStepSeconds = 0.8f;

    // Seconds from the start until the driving controls show.
    float totalSeconds() const { return flightSeconds + 0.1f + 3 * countStepSeconds; }

    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    Sequence sequence_;
};

}  // namespace sky

// SetSceneObject: switches an object on or off when the car arrives.
#pragma once

#include <functional>

#include "platform/core/core.h"

namespace sky {

class SetSceneObject : public Component {
    SKY_COMPONENT(SetSceneObject)
  public:
    static SetSceneObject* instance;
    // Plays a sound effect by index; the gameplay set-up points it at SoundManager.instance.
    static std::function<void(int)> playSoundEffect;
    static constexpr int kArrivalSound = 2;

    GameObject* sceneObject = nullptr;
    bool status = false;
    bool playSound = false;
    // Filled by the scene set-up; the arrival plays effect 2 whatever it holds.
    int audioClipIndex = 0;

    void Awake() override;
    void Start() override;
    void OnTriggerEnter(Collider& other) override;
};

}  // namespace sky

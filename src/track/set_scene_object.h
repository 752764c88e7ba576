// SetSceneObject: switches an object on or off when the car arrives.
#pragma once

#include "platform/core/core.h"

namespace sky {

class GameplayContext;

class SetSceneObject : public Component {
    SKY_COMPONENT(SetSceneObject)
  public:
    static SetSceneObject* instance;
    static constexpr int kArrivalSound = 2;
    // The scene's participants; the arrival sound plays through its sound manager.
    GameplayContext* context = nullptr;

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

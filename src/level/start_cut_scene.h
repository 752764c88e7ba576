// The level intro: the intro camera, then the chase camera with the countdown, then the
// on-screen driving controls.
#pragma once

#include "platform/core/core.h"

namespace sky {

class Camera;
class GameplayContext;
class Text;

class StartCutScene : public Component {
    SKY_COMPONENT(StartCutScene)
  public:
    static StartCutScene* instance;
    // The scene's participants, handed over by its set-up.
    GameplayContext* context = nullptr;

    Camera* VehicleCamera = nullptr;
    GameObject* CutsceneCamera = nullptr;
    GameObject* CutscenePanel = nullptr;
    // The countdown's words on screen as they are heard, each for countdownShowSeconds.
    Text* CountdownText = nullptr;
    float countdownShowSeconds = 0.8f;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void ShowVehicleCamera();
    void ShowButtons();
    void Play3Sound();
    void Play2Sound();
    void Play1Sound();
    void PlayGoSound();

  private:
    void ShowWord(const char* word);

    float wordLeft_ = 0;
};

}  // namespace sky

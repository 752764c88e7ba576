// The scene's two sound settings (music, effects), their controls, and one-shot effects by index.
#pragma once

#include <random>
#include <vector>

#include "platform/core/core.h"

namespace sky {

class AudioSource;

class SoundManager : public Component {
    SKY_COMPONENT(SoundManager)
  public:
    static SoundManager* instance;

    // Effect clip names, played by index.
    std::vector<std::string> audioClips;
    GameObject* musicOnButton = nullptr;
    GameObject* musicOffButton = nullptr;
    GameObject* soundOnButton = nullptr;
    GameObject* soundOffButton = nullptr;
    std::mt19937 ran;
    GameObject* music = nullptr;
    std::vector<GameObject*> allsSound;
    AudioSource* audioSource = nullptr;
    AudioSource* mainCameraSoundSource = nullptr;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetMusic(int i);
    void SetSound(int choice);
    void PlaySound(int index);

    // Every effect index played on an audible source this run, oldest first.
    static const std::vector<int>& PlayedSounds();
    static void ClearPlayedSounds();
};

}  // namespace sky

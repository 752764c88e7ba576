// Music and effect settings applied at scene start; effects played as overlapping one-shots.
#include "frontend/sound_manager.h"

#include "platform/audio/audio.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/event_system.h"
#include "progress/keys.h"

namespace sky {

SoundManager* SoundManager::instance = nullptr;

namespace {

std::vector<int>& Played() {
    static std::vector<int> played;
    return played;
}

void SetActive(GameObject* object, bool on) {
    if (object) object->SetActive(on);
}

}  // namespace

const ClassInfo& SoundManager::StaticInfo() {
    static const ClassInfo info =
        Describe<SoundManager>("SoundManager")
            .Static("instance", &SoundManager::instance)
            .Field("audioClips", &SoundManager::audioClips)
            .Field("musicOnButton", &SoundManager::musicOnButton)
            .Field("musicOffButton", &SoundManager::musicOffButton)
            .Field("soundOnButton", &SoundManager::soundOnButton)
            .Field("soundOffButton", &SoundManager::soundOffButton)
            .Field("music", &SoundManager::music)
            .Field("allsSound", &SoundManager::allsSound)
            .Field("audioSource", &SoundManager::audioSource)
            .Field("mainCameraSoundSource", &SoundManager::mainCameraSoundSource)
            .Op("SetMusic", &SoundManager::SetMusic)
            .Op("SetSound", &SoundManager::SetSound)
            .Op("PlaySound", &SoundManager::PlaySound);
    return info;
}

void SoundManager::Awake() {
    instance = this;
    ran.seed(std::random_device{}());
    // Every scene lists the click first: each button clicked with a pointer ticks.
    EventSystem::SetClickHook([this] {
        if (!audioClips.empty() && audioClips[0] == "click") PlaySound(0);
    });
}

void SoundManager::Start() {
    SetMusic(PlayerPrefs::GetInt(keys::Music, 1));
    SetSound(PlayerPrefs::GetInt(keys::Sound, 1));
}

// Between scenes a click plays nothing.
void SoundManager::OnDestroy() {
    if (instance == this) instance = nullptr;
    EventSystem::SetClickHook(nullptr);
}

void SoundManager::SetMusic(int i) {
    if (i == 1) {
        // Off and on again restarts the track from its beginning.
        SetActive(music, false);
        SetActive(music, true);
        SetActive(musicOnButton, false);
        SetActive(musicOffButton, true);
        PlayerPrefs::SetInt(keys::Music, 1);
    } else if (i == 0) {
        SetActive(music, false);
        SetActive(musicOnButton, true);
        SetActive(musicOffButton, false);
        PlayerPrefs::SetInt(keys::Music, 0);
    }
}

void SoundManager::SetSound(int choice) {
    if (choice != 0 && choice != 1) return;
    const bool on = choice == 1;
    for (GameObject* object : allsSound) SetActive(object, on);
    SetActive(soundOnButton, !on);
    SetActive(soundOffButton, on);
    PlayerPrefs::SetInt(keys::Sound, choice);
}

void SoundManager::PlaySound(int index) {
    // Track data names effect indices too: one without a clip plays nothing instead of reading
    // past the list.
    if (index < 0 || index >= static_cast<int>(audioClips.size())) {
        DevLog::Write("No sound effect " + std::to_string(index));
        return;
    }
    // A switched-off source is silent: that is how "Sound" off mutes the effects.
    if (!audioSource || !audioSource->isActiveAndEnabled()) return;
    audioSource->PlayOneShot(audioClips[static_cast<std::size_t>(index)]);
    Played().push_back(index);
}

const std::vector<int>& SoundManager::PlayedSounds() {
    return Played();
}

void SoundManager::ClearPlayedSounds() {
    Played().clear();
}

}  // namespace sky

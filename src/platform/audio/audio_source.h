// A sound source on an object: its clip played, looped or muted, and one-shots over it.
#pragma once

#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"
#include "platform/core/core.h"

namespace sky {

class AudioSource : public Component {
    SKY_COMPONENT(AudioSource)
  public:
    // The clip's name: content/sounds/NAME.wav.
    std::string clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool mute = false;
    // Plays the clip whenever the source is enabled.
    bool playOnAwake = true;

    // Restarts the clip from its beginning.
    void Play();
    // Stops the clip and every one-shot of this source.
    void Stop();
    // Plays a clip over whatever plays already, once, at volume × volumeScale.
    void PlayOneShot(const std::string& oneShotClip, float volumeScale = 1);
    // The main clip is playing (one-shots do not count).
    bool isPlaying() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    // Hands changed volume, pitch and mute to the playing voices.
    void LateUpdate() override;

  private:
    VoiceParams Params(float volumeScale = 1) const;

    VoiceId voice_ = 0;
    struct Shot {
        VoiceId voice;
        float volumeScale;
    };
    std::vector<Shot> shots_;
    VoiceParams sent_;
};

}  // namespace sky

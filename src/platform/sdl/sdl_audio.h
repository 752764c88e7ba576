// Sound through SDL2_mixer: the device and clip loading are the mixer's, the voices our own so
// that any voice can change its pitch while it plays (the engine note follows the car's speed).
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace sky {

class SdlAudio : public AudioBackend {
  public:
    ~SdlAudio() override;
    // False when there is no audio device: the game then runs silent.
    bool Open(std::string& error);

    VoiceId Start(std::string_view clip, const VoiceParams& params) override;
    void Change(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

  private:
    struct Voice {
        const Mix_Chunk* chunk;
        double position = 0;  // in frames of the device's rate
        VoiceParams params;
        bool finished = false;
    };
    static void PostMix(void* self, Uint8* stream, int length);
    void Mix(Sint16* out, int frames);

    bool open_ = false;
    std::map<std::string, Mix_Chunk*, std::less<>> clips_;
    mutable std::mutex mutex_;
    std::vector<float> mix_;  // the audio thread's sum of one buffer
    std::map<VoiceId, Voice> voices_;
    VoiceId next_ = 1;
};

}  // namespace sky

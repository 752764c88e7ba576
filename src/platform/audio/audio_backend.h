// What plays sound: voices started from named clips, changed while they play, and stopped.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace sky {

using VoiceId = std::uint32_t;  // 0 is no voice

struct VoiceParams {
    float volume = 1;
    float pitch = 1;  // playback speed: 2 is an octave up and twice as short
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
};

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;
    // 0 when the clip cannot be played (unknown clip).
    virtual VoiceId Start(std::string_view clip, const VoiceParams& params) = 0;
    virtual void Change(VoiceId voice, const VoiceParams& params) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

class Audio {
  public:
    // The installed backend, or a silent one that records what was played.
    static AudioBackend& backend();
    // Null puts the silent default back. The caller keeps ownership.
    static void SetBackend(AudioBackend* backend);

    // Clips are WAV files named after the clip under the content's sounds folder.
    static std::filesystem::path ClipPath(std::string_view clip);
    static void SetSoundsDir(std::filesystem::path dir);
};

}  // namespace sky

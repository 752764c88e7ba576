// Audio source playback over the installed backend.
#include "platform/audio/audio_source.h"

#include <algorithm>

namespace sky {

// Turns the component's fields into backend voices: one main voice and a list of one-shots, each
// with its own volume scale. Params builds what a voice is sent, and sent_ remembers the main
// clip's last parameters so that LateUpdate calls the backend only after a change. Enabling may
// start the clip; disabling and destroying both go through Stop, which also forgets the voices.
const ClassInfo& AudioSource::StaticInfo() {
    static const ClassInfo info =
        Describe<AudioSource>("AudioSource")
            .Field("clip", &AudioSource::clip)
            .Field("volume", &AudioSource::volume)
            .Field("pitch", &AudioSource::pitch)
            .Field("loop", &AudioSource::loop)
            .Field("mute", &AudioSource::mute)
            .Field("playOnAwake", &AudioSource::playOnAwake)
            .Computed("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
            .Op("Play", &AudioSource::Play)
            .Op("Stop", &AudioSource::Stop);
    return info;
}

VoiceParams AudioSource::Params(float volumeScale) const {
    // Volume 0.8 at scale 2 makes 1.6 and is sent as 1; a negative pitch is sent as 0.
    return {std::clamp(volume * volumeScale, 0.0f, 1.0f), std::max(pitch, 0.0f), loop, mute, false};
}

void AudioSource::Play() {
    AudioBackend& audio = Audio::backend();
    if (voice_) audio.Stop(voice_);
    // Cleared before the empty-clip return, so no stopped voice's id is left behind.
    voice_ = 0;
    if (clip.empty()) return;
    sent_ = Params();
    voice_ = audio.Start(clip, sent_);
}

void AudioSource::Stop() {
    AudioBackend& audio = Audio::backend();
    if (voice_) audio.Stop(voice_);
    voice_ = 0;
    for (const Shot& s : shots_) audio.Stop(s.voice);
    shots_.clear();
}

void AudioSource::PlayOneShot(const std::string& oneShotClip, float volumeScale) {
    if (oneShotClip.empty()) return;
    AudioBackend& audio = Audio::backend();
    // Finished one-shots are dropped here, so the list does not grow with each shot played.
    std::erase_if(shots_, [&](const Shot& s) { return !audio.IsPlaying(s.voice); });
    VoiceParams params = Params(volumeScale);
    params.loop = false;
    params.oneShot = true;
    if (VoiceId v = audio.Start(oneShotClip, params)) shots_.push_back({v, volumeScale});
}

bool AudioSource::isPlaying() const {
    return voice_ && Audio::backend().IsPlaying(voice_);
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    // After OnDisable this finds no voices left and does nothing.
    Stop();
}

void AudioSource::LateUpdate() {
    AudioBackend& audio = Audio::backend();
    const VoiceParams now = Params();
    if (now.volume == sent_.volume && now.pitch == sent_.pitch && now.mute == sent_.mute &&
        now.loop == sent_.loop)
        return;
    sent_ = now;
    if (voice_) audio.Change(voice_, now);
    for (const Shot& s : shots_) {
        VoiceParams p = Params(s.volumeScale);
        // Keeps a one-shot from becoming endless when the source's loop is switched on.
        p.loop = false;
        p.oneShot = true;
        audio.Change(s.voice, p);
    }
}

}  // namespace sky

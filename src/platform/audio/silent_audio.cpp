// Silent voices timed by their clip's length.
#include "platform/audio/silent_audio.h"

#include "platform/audio/wav.h"
#include "platform/core/core.h"

namespace sky {

// Imitates playback by arithmetic on a clock: Start notes when a voice began and how long its clip
// lasts, and IsPlaying compares the elapsed time with that length. Lengths are cached by clip
// name, so each file is read once. With neither a set clock nor an engine, time stands at 0 and
// voices do not run out.
double SilentAudio::Now() const {
    if (clock_) return clock_();
    return Engine::Exists() ? Time::realtimeSinceStartup() : 0.0;
}

VoiceId SilentAudio::Start(std::string_view clip, const VoiceParams& params) {
    auto it = lengths_.find(clip);
    if (it == lengths_.end()) {
        const auto info = ReadWavInfo(Audio::ClipPath(clip));
        if (!info)
            DevLog::Write("Sound clip " + std::string(clip) + " skipped: not a PCM WAV file");
        // A length of -1 marks an unplayable clip, so it is logged once and later starts return 0
        // without touching the file.
        it = lengths_.emplace(std::string(clip), info ? info->seconds() : -1.0).first;
    }
    if (it->second < 0) return 0;
    // Voices that have run out go now: nothing stops a one-shot, so they would pile up.
    std::erase_if(voices_, [this](const auto& v) { return !IsPlaying(v.first); });
    // A full list of 1024 loses its oldest 512, which spreads the cost of shifting over many
    // starts.
    if (played_.size() >= kKeptStarts)
        played_.erase(played_.begin(), played_.begin() + kKeptStarts / 2);
    played_.push_back({std::string(clip), params});
    const VoiceId id = next_++;
    voices_[id] = {params, Now(), it->second};
    return id;
}

void SilentAudio::Change(VoiceId voice, const VoiceParams& params) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.params = params;
}

void SilentAudio::Stop(VoiceId voice) {
    voices_.erase(voice);
}

bool SilentAudio::IsPlaying(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    const Running& r = it->second;
    if (r.params.loop) return true;
    // A 2 second clip at pitch 2 lasts 1 second; the floor keeps pitch 0 from dividing by zero.
    const double pitch = r.params.pitch > 0.01 ? r.params.pitch : 0.01;
    return Now() - r.startedAt < r.seconds / pitch;
}

const VoiceParams* SilentAudio::Voice(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() || !IsPlaying(voice) ? nullptr : &it->second.params;
}

}  // namespace sky

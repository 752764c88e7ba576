// Device set-up, clip cache and the resampling mixer run on the audio thread.
#include "platform/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/soft_limit.h"
#include "platform/core/log.h"

namespace sky {
namespace {

constexpr int kRate = 44100;
constexpr float kMasterVolume = 0.7f;

}  // namespace

// When Open did not succeed there is nothing to undo here. Otherwise the order matters: the
// callback goes first, because Mix reads the chunks that are freed further down.
SdlAudio::~SdlAudio() {
    if (!open_) return;
    Mix_SetPostMix(nullptr, nullptr);
    Mix_CloseAudio();
    for (auto& [name, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    Mix_Quit();
}

bool SdlAudio::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // No changes allowed: the mixer converts every clip to 16-bit stereo at our rate.
    if (Mix_OpenAudioDevice(kRate, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
        error = Mix_GetError();
        return false;
    }
    // The library's own channels are not used: every voice is mixed in PostMix, which the library
    // calls with each buffer.
    Mix_AllocateChannels(0);
    Mix_SetPostMix(&SdlAudio::PostMix, this);
    open_ = true;
    return true;
}

// A clip loads on first use and stays in clips_ until the destructor, so the raw chunk pointer in
// a Voice remains valid. A failed load is cached as null: it is logged once and later calls return
// 0, which is no voice's id since next_ starts at 1. The mutex guards only the voices, as the
// audio thread never touches clips_.
VoiceId SdlAudio::Start(std::string_view clip, const VoiceParams& params) {
    auto it = clips_.find(clip);
    if (it == clips_.end()) {
        Mix_Chunk* chunk = Mix_LoadWAV(Audio::ClipPath(clip).c_str());
        if (!chunk) DevLog::Write("No sound clip " + std::string(clip));
        it = clips_.emplace(std::string(clip), chunk).first;
    }
    if (!it->second) return 0;
    std::lock_guard lock(mutex_);
    const VoiceId id = next_++;
    voices_[id] = {it->second, 0, params, false};
    return id;
}

// The position is kept, so a new pitch or volume carries on from the same point in the clip.
// Unknown ids are ignored.
void SdlAudio::Change(VoiceId voice, const VoiceParams& params) {
    std::lock_guard lock(mutex_);
    if (auto it = voices_.find(voice); it != voices_.end()) it->second.params = params;
}

void SdlAudio::Stop(VoiceId voice) {
    std::lock_guard lock(mutex_);
    voices_.erase(voice);
}

// A voice that ran out and is not a one-shot stays in the map as finished until Stop erases it.
bool SdlAudio::IsPlaying(VoiceId voice) const {
    std::lock_guard lock(mutex_);
    auto it = voices_.find(voice);
    return it != voices_.end() && !it->second.finished;
}

// The length is in bytes and a stereo frame takes 4, so 4096 bytes make 1024 frames.
void SdlAudio::PostMix(void* self, Uint8* stream, int length) {
    static_cast<SdlAudio*>(self)->Mix(reinterpret_cast<Sint16*>(stream),
                                      length / static_cast<int>(2 * sizeof(Sint16)));
}

void SdlAudio::Mix(Sint16* out, int frames) {
    std::lock_guard lock(mutex_);
    // Voices sum in float; the limiter bends the sum onto 16 bits, so loud moments never clip.
    mix_.assign(static_cast<std::size_t>(frames) * 2, 0.0f);
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (v.finished) {
            // Finished one-shots are nobody's to stop: drop them here.
            it = v.params.oneShot ? voices_.erase(it) : std::next(it);
            continue;
        }
        const auto* samples = reinterpret_cast<const Sint16*>(v.chunk->abuf);
        const auto total = static_cast<double>(v.chunk->alen / (2 * sizeof(Sint16)));
        const float gain = v.params.mute ? 0.0f : v.params.volume * kMasterVolume;
        // A negative pitch counts as 0, which holds the position still; a pitch of 2 skips every
        // other frame.
        const double step = std::max(0.0f, v.params.pitch);
        for (int i = 0; i < frames && !v.finished; ++i) {
            // Interpolation reads the frame after the current one, so positions stay below total -
            // 1. With 1000 frames, a looping voice at 999.5 wraps to 0.5. A clip of one frame
            // finishes instead, which also avoids a modulo by zero.
            if (v.position >= total - 1) {
                if (v.params.loop && total > 1) {
                    v.position = std::fmod(v.position, total - 1);
                } else {
                    v.finished = true;
                    break;
                }
            }
            // Linear interpolation between neighbouring frames.
            const auto at = static_cast<std::size_t>(v.position);
            const float frac = static_cast<float>(v.position - static_cast<double>(at));
            for (int ch = 0; ch < 2; ++ch) {
                const float a = samples[at * 2 + static_cast<std::size_t>(ch)];
                const float b = samples[(at + 1) * 2 + static_cast<std::size_t>(ch)];
                mix_[static_cast<std::size_t>(i * 2 + ch)] += (a + (b - a) * frac) * gain;
            }
            v.position += step;
        }
        ++it;
    }
    for (std::size_t i = 0; i < mix_.size(); ++i)
        out[i] = static_cast<Sint16>(std::lround(SoftLimit(static_cast<float>(out[i]) + mix_[i])));
}

}  // namespace sky

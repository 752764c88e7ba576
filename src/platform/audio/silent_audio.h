// The backend without a device: voices run for their clip's length and recent starts are recorded.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/audio_backend.h"

namespace sky {

class SilentAudio : public AudioBackend {
  public:
    struct Played {
        std::string clip;
        VoiceParams params;
    };

    // Seconds as the voices count them; the engine's real time unless set.
    void SetClock(std::function<double()> clock) { clock_ = std::move(clock); }

    VoiceId Start(std::string_view clip, const VoiceParams& params) override;
    void Change(VoiceId voice, const VoiceParams& params) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // The most recent starts, oldest first: at most kKeptStarts, so a long run does not grow.
    static constexpr std::size_t kKeptStarts = 1024;
    const std::vector<Played>& played() const { return played_; }
    // The parameters a playing voice has now, or null.
    const VoiceParams* Voice(VoiceId voice) const;

  private:
    struct Running {
        VoiceParams params;
        double startedAt = 0;
        double seconds = 0;  // the clip's length at pitch 1
    };
    double Now() const;

    std::function<double()> clock_;
    std::map<VoiceId, Running> voices_;
    std::map<std::string, double, std::less<>> lengths_;
    std::vector<Played> played_;
    VoiceId next_ = 1;
};

}  // namespace sky

// Synthesises the game's sound clips (effects, engine note, music loops) as small WAV files.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/audio/wav.h"

namespace {

// Renders each sound clip from a function of time and writes it as a mono-style stream of 16-bit
// samples to a WAV file. Tone, Env and Note are the building blocks, and Tune combines notes into
// a looping melody with bass. The table in main pairs a name and a length in seconds with a wave;
// Render samples that wave at kRate and WriteWav stores the result. The first file that cannot be
// written ends the run with exit code 1, and clips written before it stay.
constexpr int kRate = 22050;
constexpr float kTau = 6.2831853f;

using Wave = std::function<float(float t)>;

// Samples the wave at i / kRate seconds, so half a second gives 11025 samples. Clamping before
// scaling to 32000 keeps a loud wave from overflowing 16 bits.
std::vector<std::int16_t> Render(float seconds, const Wave& wave) {
    std::vector<std::int16_t> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float v = std::clamp(wave(static_cast<float>(i) / kRate), -1.0f, 1.0f);
        out[i] = static_cast<std::int16_t>(v * 32000);
    }
    return out;
}

// Climbs from 0 to 1 over the attack, then falls in a straight line to 0 at length, and stays 0
// after it. With attack 0.01 and length 0.5, t = 0.255 gives 0.5. The length must be greater than
// the attack.
float Env(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1 - (t - attack) / (length - attack));
}

float Tone(float t, float hz) {
    return std::sin(kTau * hz * t);
}

// A note of the music loops: a soft square-ish tone with its own decay.
float Note(float t, float hz, float length) {
    if (t < 0 || t > length) return 0;
    const float s = Tone(t, hz) + 0.3f * Tone(t, hz * 2) + 0.15f * Tone(t, hz * 3);
    // The three partials add up to at most 1.45, so a note stays within 0.435. A melody note plus
    // 0.8 of a bass note then stays below 0.79, clear of the clamp in Render.
    return s * Env(t, 0.01f, length) * 0.3f;
}

// Note 69 is 440 Hz and each 12 steps double it, so 72 is about 523 Hz.
float Midi(int n) {
    return 440.0f * std::pow(2.0f, (static_cast<float>(n) - 69) / 12.0f);
}

// A looping tune: one note each beat from the melody over a held bass.
Wave Tune(std::vector<int> melody, std::vector<int> bass, float beat) {
    // Captures copies, as the returned function outlives the arguments. At beat 0.5 and t = 2.6,
    // the melody is 0.1 s into note 5 and the bass 0.6 s into note 1. Both lists wrap round, and
    // neither may be empty.
    return [melody, bass, beat](float t) {
        const auto i = static_cast<std::size_t>(t / beat);
        const float local = t - static_cast<float>(i) * beat;
        // Ends just short of the beat, so the note has faded to zero before the next one starts.
        float v = Note(local, Midi(melody[i % melody.size()]), beat * 0.95f);
        const auto b = static_cast<std::size_t>(t / (beat * 4));
        const float bl = t - static_cast<float>(b) * beat * 4;
        v += 0.8f * Note(bl, Midi(bass[b % bass.size()]), beat * 3.9f);
        return v;
    };
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path dir = argc > 1 ? argv[1] : SKYWAY_CONTENT_DIR "/sounds";
    std::filesystem::create_directories(dir);
    struct Clip {
        const char* name;
        float seconds;
        Wave wave;
    };
    const std::vector<Clip> clips = {
        {"click", 0.08f, [](float t) { return Tone(t, 1200) * Env(t, 0.002f, 0.08f) * 0.6f; }},
        {"coin", 0.35f,
         [](float t) { return Tone(t, t < 0.08f ? 988 : 1319) * Env(t, 0.005f, 0.35f) * 0.5f; }},
        {"unlock", 0.5f,
         [](float t) { return Tone(t, 600 + 900 * t) * Env(t, 0.01f, 0.5f) * 0.5f; }},
        {"win", 1.2f,
         [](float t) {
             // A new note starts each 0.15 s and the last one holds. At t = 0.2 step is 1, and its
             // note is 0.05 s old with a length of 1.05, so each would end at 1.2 s.
             const int step = std::min(3, static_cast<int>(t / 0.15f));
             const int notes[] = {72, 76, 79, 84};
             return Note(t - step * 0.15f, Midi(notes[step]), 1.2f - step * 0.15f) * 1.6f;
         }},
        {"fail", 0.9f, [](float t) { return Tone(t, 300 - 160 * t) * Env(t, 0.01f, 0.9f) * 0.5f; }},
        {"countdown", 0.25f, [](float t) { return Tone(t, 660) * Env(t, 0.005f, 0.25f) * 0.5f; }},
        {"go", 0.6f, [](float t) { return Tone(t, 990) * Env(t, 0.005f, 0.6f) * 0.5f; }},
        {"checkpoint", 0.45f,
         [](float t) { return (Tone(t, 880) + Tone(t, 1320)) * Env(t, 0.005f, 0.45f) * 0.3f; }},
        {"whoosh", 0.6f,
         [](float t) {
             // Deterministic noise: a hash of the sample index.
             const auto i = static_cast<std::uint32_t>(t * kRate);
             // Unsigned arithmetic wraps by definition, so each run gives the same noise. The low
             // 16 bits then map to -1 up to just under 1.
             const std::uint32_t h = (i * 2654435761u) ^ (i >> 3);
             const float noise = static_cast<float>(h & 0xffff) / 32768.0f - 1;
             return noise * std::sin(3.14159f * t / 0.6f) * 0.35f;
         }},
        // One second, whole cycles of every partial, so the loop has no click; pitch follows speed.
        {"engine", 1.0f,
         [](float t) {
             const float f = 55;
             return (0.5f * Tone(t, f) + 0.3f * Tone(t, 2 * f) + 0.2f * Tone(t, 3 * f) +
                     0.15f * Tone(t, 5 * f)) *
                    (0.8f + 0.2f * Tone(t, 11)) * 0.5f;
         }},
        {"music_menu", 8.0f,
         Tune({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 76, 74}, {48, 53, 45, 43},
              0.5f)},
        {"music_level", 6.4f,
         Tune({69, 72, 76, 72, 69, 72, 77, 72, 67, 71, 74, 71, 67, 71, 76, 71}, {45, 41, 43, 40},
              0.4f)},
    };
    for (const Clip& c : clips) {
        const auto path = dir / (std::string(c.name) + ".wav");
        if (!sky::WriteWav(path, Render(c.seconds, c.wave), kRate)) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}

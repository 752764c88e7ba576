// Clips from sines, hashed noise and envelopes. Loops hold whole cycles of every partial and of
// every modulation, so that their end meets their start.
#include "sounds/sound_generator.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace sky::soundgen {
namespace {

constexpr float kTau = 6.2831853f;

using Wave = std::function<float(float t)>;

float Env(float t, float attack, float length) {
    if (t < attack) return t / attack;
    return std::max(0.0f, 1 - (t - attack) / (length - attack));
}

// A fast rise, then an exponential fall with time constant decay.
float Strike(float t, float decay) {
    if (t < 0) return 0;
    const float rise = std::min(1.0f, t / 0.003f);
    return rise * std::exp(-t / decay);
}

float Tone(float t, float hz) {
    return std::sin(kTau * hz * t);
}

// Deterministic white noise in [-1, 1] from the sample index and a seed.
float Noise(float t, std::uint32_t seed) {
    const auto i = static_cast<std::uint32_t>(t * kSampleRate);
    std::uint32_t h = i * 2654435761u ^ seed * 0x9e3779b9u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    return static_cast<float>(h & 0xffff) / 32768.0f - 1;
}

// Noise smoothed over a few samples: a cheap low-pass without state.
float SoftNoise(float t, std::uint32_t seed, int width) {
    float sum = 0;
    for (int k = 0; k < width; ++k) sum += Noise(t + static_cast<float>(k) / kSampleRate, seed);
    return sum / std::sqrt(static_cast<float>(width));
}

// A note of the music loops: a soft square-ish tone with its own decay.
float Note(float t, float hz, float length) {
    if (t < 0 || t > length) return 0;
    const float s = Tone(t, hz) + 0.3f * Tone(t, hz * 2) + 0.15f * Tone(t, hz * 3);
    return s * Env(t, 0.01f, length) * 0.3f;
}

float Midi(int n) {
    return 440.0f * std::pow(2.0f, (static_cast<float>(n) - 69) / 12.0f);
}

// A looping tune: one note each beat from the melody over a held bass.
Wave Tune(std::vector<int> melody, std::vector<int> bass, float beat) {
    return [melody, bass, beat](float t) {
        const auto i = static_cast<std::size_t>(t / beat);
        const float local = t - static_cast<float>(i) * beat;
        float v = Note(local, Midi(melody[i % melody.size()]), beat * 0.95f);
        const auto b = static_cast<std::size_t>(t / (beat * 4));
        const float bl = t - static_cast<float>(b) * beat * 4;
        v += 0.8f * Note(bl, Midi(bass[b % bass.size()]), beat * 3.9f);
        return v;
    };
}

// Drums for the music loops, each within its beat so that a loop ends silent.
float Kick(float t) {
    if (t < 0 || t > 0.3f) return 0;
    const float phase = kTau * (50 * t + 90 * 0.04f * (1 - std::exp(-t / 0.04f)));
    return std::sin(phase) * Strike(t, 0.09f);
}
float Hat(float t, std::uint32_t seed) {
    if (t < 0 || t > 0.08f) return 0;
    return (Noise(t, seed) - Noise(t + 1.0f / kSampleRate, seed)) * 0.5f * Strike(t, 0.018f);
}
float Snare(float t) {
    if (t < 0 || t > 0.25f) return 0;
    return (0.7f * Noise(t, 77) + 0.5f * Tone(t, 190)) * Strike(t, 0.06f);
}

// A looping tune with drums: kick on every other beat (every beat when driving), hats on the
// half beats, a snare on the off beats of a driving loop.
Wave Groove(Wave tune, float beat, bool driving) {
    return [tune, beat, driving](float t) {
        const auto i = static_cast<int>(t / beat);
        const float local = t - static_cast<float>(i) * beat;
        float drums = 0;
        if (driving || i % 2 == 0) drums += 0.55f * Kick(local);
        if (driving && i % 2 == 1) drums += 0.3f * Snare(local);
        drums += 0.25f * Hat(local - beat / 2, static_cast<std::uint32_t>(i));
        return (tune(t) * 0.8f + drums) * 0.6f;
    };
}

// A harmonic series with amplitudes falling as 1 / k^tilt, phases spread so that the partials do
// not all peak together.
float Harmonics(float t, float hz, int count, float tilt) {
    float s = 0;
    for (int k = 1; k <= count; ++k)
        s += std::sin(kTau * hz * static_cast<float>(k) * t + static_cast<float>(k * k) * 0.7f) /
             std::pow(static_cast<float>(k), tilt);
    return s;
}

// Engine layers for a mixer that crossfades them by load and pitches them by speed. One second,
// whole cycles of every partial and modulation.
float EngineLow(float t) {
    const float firing = 0.72f + 0.28f * std::sin(kTau * 15 * t);
    return (Harmonics(t, 45, 10, 1.2f) * firing + 0.15f * SoftNoise(t, 5, 8)) * 0.22f;
}
float EngineHigh(float t) {
    const float pulse = std::pow(0.5f + 0.5f * std::sin(kTau * 90 * t), 4.0f);
    return (Harmonics(t, 90, 24, 0.8f) + 0.9f * Noise(t, 6) * pulse) * 0.12f;
}

// Tyre squeal: a wavering whistle with a rough edge; loops after one second.
float Squeal(float t) {
    const float phase = kTau * 1100 * t - (40.0f / 7) * std::cos(kTau * 7 * t);
    const float wobble = 0.85f + 0.15f * std::sin(kTau * 13 * t);
    return (std::sin(phase) + 0.3f * std::sin(2 * phase) + 0.12f * Noise(t, 8)) * wobble * 0.32f;
}

// A hard landing: a falling low thump and a short crunch.
float Land(float t) {
    const float phase = kTau * (45 * t + 65 * 0.05f * (1 - std::exp(-t / 0.05f)));
    const float fade = std::min(1.0f, (0.4f - t) / 0.05f);
    return (0.6f * std::sin(phase) * Strike(t, 0.12f) +
            0.2f * SoftNoise(t, 9, 6) * Strike(t, 0.03f)) *
           fade;
}

// Metal on asphalt: rough noise with grinding lumps and a few ringing partials; loops.
float Scrape(float t) {
    const float grind = 0.55f + 0.45f * std::abs(std::sin(kTau * 23 * t));
    const float hiss = Noise(t, 10) - 0.6f * Noise(t + 1.0f / kSampleRate, 10);
    const float ring = 0.35f * Tone(t, 2300) + 0.25f * Tone(t, 3170) + 0.15f * Tone(t, 4410);
    return (hiss * 0.45f + ring * (0.6f + 0.4f * std::sin(kTau * 3 * t))) * grind * 0.3f;
}

// A bell of a few inharmonic partials, each with its own decay.
float Bell(float t, float hz) {
    if (t < 0) return 0;
    constexpr float kRatio[] = {1, 2, 2.76f, 5.4f};
    constexpr float kAmp[] = {1, 0.5f, 0.35f, 0.15f};
    constexpr float kDecay[] = {0.35f, 0.2f, 0.12f, 0.06f};
    float s = 0;
    for (int k = 0; k < 4; ++k) s += kAmp[k] * Tone(t, hz * kRatio[k]) * Strike(t, kDecay[k]);
    return s;
}

// A passed checkpoint: two bell strikes a fifth apart.
float Chime(float t) {
    const float fade = std::min(1.0f, (0.7f - t) / 0.08f);
    return (Bell(t, Midi(88)) + 0.8f * Bell(t - 0.09f, Midi(95))) * 0.33f * fade;
}

// A soft interface tick: a falling blip over a breath of noise.
float UiClick(float t) {
    const float phase = kTau * (1200 * t + 800 * 0.006f * (1 - std::exp(-t / 0.006f)));
    return (0.8f * std::sin(phase) + 0.3f * Noise(t, 11) * (t < 0.002f ? 1.0f : 0.0f)) *
           Strike(t, 0.009f) * 0.9f;
}

// A brass-like note: a rich series with a swell and, once held, a vibrato.
float Brass(float t, float hz, float length) {
    if (t < 0 || t > length) return 0;
    const float vibrato = t > 0.3f ? 1 + 0.005f * std::sin(kTau * 5.5f * t) : 1;
    float s = 0;
    for (int k = 1; k <= 8; ++k)
        s += Tone(t, hz * vibrato * static_cast<float>(k)) / static_cast<float>(k);
    const float swell = std::min(1.0f, t / 0.025f) * std::min(1.0f, (length - t) / 0.15f);
    return s * swell;
}

// The finish: a rising call, then a held major chord over a cymbal.
float Fanfare(float t) {
    constexpr int kCall[] = {67, 72, 76};
    float s = 0;
    for (int i = 0; i < 3; ++i)
        s += Brass(t - 0.14f * static_cast<float>(i), Midi(kCall[i]), 0.13f);
    for (int n : {72, 76, 79, 84}) s += 0.6f * Brass(t - 0.45f, Midi(n), 1.7f);
    const float cymbal = t > 0.45f ? Noise(t, 12) * Strike(t - 0.45f, 0.5f) * 0.5f : 0;
    return s * 0.16f + cymbal * 0.4f;
}

struct Entry {
    ClipInfo info;
    Wave wave;
};

const std::vector<Entry>& Entries() {
    static const std::vector<Entry> entries = {
        {{"click", 0.06f, false}, UiClick},
        {{"coin", 0.35f, false},
         [](float t) { return Tone(t, t < 0.08f ? 988 : 1319) * Env(t, 0.005f, 0.35f) * 0.5f; }},
        {{"unlock", 0.5f, false},
         [](float t) { return Tone(t, 600 + 900 * t) * Env(t, 0.01f, 0.5f) * 0.5f; }},
        {{"win", 1.2f, false},
         [](float t) {
             const int step = std::min(3, static_cast<int>(t / 0.15f));
             const int notes[] = {72, 76, 79, 84};
             return Note(t - step * 0.15f, Midi(notes[step]), 1.2f - step * 0.15f) * 1.6f;
         }},
        {{"fail", 0.9f, false},
         [](float t) { return Tone(t, 300 - 160 * t) * Env(t, 0.01f, 0.9f) * 0.5f; }},
        {{"countdown", 0.25f, false},
         [](float t) { return Tone(t, 660) * Env(t, 0.005f, 0.25f) * 0.5f; }},
        {{"go", 0.6f, false}, [](float t) { return Tone(t, 990) * Env(t, 0.005f, 0.6f) * 0.5f; }},
        {{"checkpoint", 0.7f, false}, Chime},
        {{"whoosh", 0.6f, false},
         [](float t) {
             // Deterministic noise: a hash of the sample index.
             const auto i = static_cast<std::uint32_t>(t * kSampleRate);
             const std::uint32_t h = (i * 2654435761u) ^ (i >> 3);
             const float noise = static_cast<float>(h & 0xffff) / 32768.0f - 1;
             return noise * std::sin(3.14159f * t / 0.6f) * 0.35f;
         }},
        // One second, whole cycles of every partial, so the loop has no click; pitch follows speed.
        {{"engine", 1.0f, true},
         [](float t) {
             const float f = 55;
             return (0.5f * Tone(t, f) + 0.3f * Tone(t, 2 * f) + 0.2f * Tone(t, 3 * f) +
                     0.15f * Tone(t, 5 * f)) *
                    (0.8f + 0.2f * Tone(t, 11)) * 0.5f;
         }},
        // The menu's calm loop and the driving loop, with drums.
        {{"music_menu", 8.0f, true},
         Groove(Tune({72, 76, 79, 76, 74, 77, 81, 77, 72, 76, 79, 84, 83, 79, 76, 74},
                     {48, 53, 45, 43}, 0.5f),
                0.5f, false)},
        {{"music_level", 6.4f, true},
         Groove(Tune({69, 72, 76, 72, 69, 72, 77, 72, 67, 71, 74, 71, 67, 71, 76, 71},
                     {45, 41, 43, 40}, 0.4f),
                0.4f, true)},
        {{"engine_low", 1.0f, true}, EngineLow},
        {{"engine_high", 1.0f, true}, EngineHigh},
        {{"squeal", 1.0f, true}, Squeal},
        {{"land", 0.4f, false}, Land},
        {{"scrape", 1.0f, true}, Scrape},
        {{"fanfare", 2.2f, false}, Fanfare},
    };
    return entries;
}

}  // namespace

std::span<const ClipInfo> Clips() {
    static const std::vector<ClipInfo> infos = [] {
        std::vector<ClipInfo> out;
        for (const Entry& e : Entries()) out.push_back(e.info);
        return out;
    }();
    return infos;
}

std::vector<float> Synthesize(std::string_view name) {
    for (const Entry& e : Entries()) {
        if (e.info.name != name) continue;
        std::vector<float> out(static_cast<std::size_t>(e.info.seconds * kSampleRate));
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = e.wave(static_cast<float>(i) / kSampleRate);
        return out;
    }
    return {};
}

std::vector<std::int16_t> ToSamples(const std::vector<float>& signal) {
    std::vector<std::int16_t> out(signal.size());
    for (std::size_t i = 0; i < signal.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(signal[i], -1.0f, 1.0f) * 32000);
    return out;
}

std::string ClipPath(std::string_view name) {
    return std::string(SKYWAY_CONTENT_DIR) + "/sounds/" + std::string(name) + ".wav";
}

}  // namespace sky::soundgen

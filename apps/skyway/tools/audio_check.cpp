// Checks a recording of SDL's disk audio driver (16-bit stereo at 44100 Hz) for the audio test:
// silent at the start, sound in every half second of its last stretch, and at least so long.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr int kChannels = 2;
constexpr double kWindow = 0.5;  // seconds
constexpr double kSilent = 30;   // RMS below this is silence
constexpr double kHeard = 300;   // RMS from this on is a sound

double Rms(const std::vector<std::int16_t>& s, double from, double to) {
    const auto a = static_cast<std::size_t>(from * kRate * kChannels);
    const auto b = std::min(s.size(), static_cast<std::size_t>(to * kRate * kChannels));
    if (b <= a) return 0;
    double sum = 0;
    for (std::size_t i = a; i < b; ++i) sum += static_cast<double>(s[i]) * s[i];
    return std::sqrt(sum / static_cast<double>(b - a));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr,
                     "usage: skyway-audio-check FILE SILENT_SECONDS HEARD_SECONDS MIN_SECONDS\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 2;
    }
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                               static_cast<unsigned char>(bytes[2 * i + 1]) << 8);
    const double length = static_cast<double>(samples.size()) / (kRate * kChannels);
    const double silent = std::atof(argv[2]), heard = std::atof(argv[3]),
                 minimum = std::atof(argv[4]);

    std::printf("%.2f s recorded; RMS per %.1f s:", length, kWindow);
    for (double t = 0; t + kWindow <= length; t += kWindow)
        std::printf(" %.0f", Rms(samples, t, t + kWindow));
    std::printf("\n");
    int failures = 0;
    if (length < minimum) {
        std::printf("shorter than %.2f s\n", minimum);
        ++failures;
    }
    if (const double r = Rms(samples, 0, silent); r >= kSilent) {
        std::printf("the first %.2f s are not silent (RMS %.0f)\n", silent, r);
        ++failures;
    }
    // The last stretch, in whole windows that end before the last one (the run's exit).
    for (double t = length - kWindow - heard; t + 2 * kWindow <= length + 1e-9; t += kWindow) {
        if (t < 0) continue;
        if (const double r = Rms(samples, t, t + kWindow); r < kHeard) {
            std::printf("silent at %.2f s (RMS %.0f)\n", t, r);
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}

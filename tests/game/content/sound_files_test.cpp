// The committed sound clips: each matches the generator byte for byte, peaks below full scale
// with headroom, and loops meet their start without a click.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "platform/audio/wav.h"
#include "sounds/sound_generator.h"

namespace sky::soundgen {
namespace {

std::vector<char> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(SoundFiles, CommittedClipsMatchTheGenerator) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("skyway-sound-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::create_directories(dir);
    ASSERT_FALSE(Clips().empty());
    for (const ClipInfo& clip : Clips()) {
        SCOPED_TRACE(std::string(clip.name));
        const auto samples = ToSamples(Synthesize(clip.name));
        EXPECT_EQ(samples.size(), static_cast<std::size_t>(clip.seconds * kSampleRate));
        const auto fresh = dir / (std::string(clip.name) + ".wav");
        ASSERT_TRUE(WriteWav(fresh, samples, kSampleRate));
        EXPECT_EQ(ReadBytes(ClipPath(clip.name)), ReadBytes(fresh))
            << "run skyway-sounds and commit content/sounds";
        const auto info = ReadWavInfo(ClipPath(clip.name));
        ASSERT_TRUE(info);
        EXPECT_EQ(info->sampleRate, kSampleRate);
        EXPECT_EQ(info->channels, 1);
        EXPECT_EQ(info->bitsPerSample, 16);
    }
    std::filesystem::remove_all(dir);
    EXPECT_TRUE(Synthesize("no such clip").empty());
}

// Below -1 dBFS, so that nothing clips before the mixer's own gains; above -14 dBFS, so that
// nothing is near silent.
TEST(SoundFiles, EveryClipPeaksBelowFullScaleAndIsHeard) {
    for (const ClipInfo& clip : Clips()) {
        SCOPED_TRACE(std::string(clip.name));
        float peak = 0;
        for (float s : Synthesize(clip.name)) peak = std::max(peak, std::abs(s));
        EXPECT_LT(peak, 0.89f);
        EXPECT_GT(peak, 0.2f);
    }
}

// A loop's wrap from its last sample to its first is no bigger a step than steps inside it.
TEST(SoundFiles, LoopsMeetTheirStart) {
    int loops = 0;
    for (const ClipInfo& clip : Clips()) {
        if (!clip.loops) continue;
        ++loops;
        SCOPED_TRACE(std::string(clip.name));
        const auto s = Synthesize(clip.name);
        float step = 0;
        for (std::size_t i = 1; i < s.size(); ++i) step = std::max(step, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), step * 1.5f);
    }
    EXPECT_GE(loops, 2);
}

}  // namespace
}  // namespace sky::soundgen

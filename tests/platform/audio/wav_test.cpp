// WAV headers: what a written file reads back as, and files that must be refused.
#include "platform/audio/wav.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace sky {
namespace {

// Reads in binary, byte for byte. A file that cannot be opened gives an empty vector, not an
// error.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Writes a known good file before each test and keeps its bytes in good, so a test can damage a
// copy in memory and parse that without touching the disk.
class WavTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // CTest runs the cases as parallel processes: each needs a file of its own.
        const std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        path = std::filesystem::temp_directory_path() /
               ("skyway_wav_test_" + std::to_string(getpid()) + "_" + name + ".wav");
        // 2205 mono samples at 22050 Hz last 0.1 seconds, the length the read-back test expects.
        ASSERT_TRUE(WriteWav(path, std::vector<std::int16_t>(2205, 100), 22050));
        good = Bytes(path);
    }
    void TearDown() override { std::filesystem::remove(path); }
    std::filesystem::path path;
    std::vector<std::uint8_t> good;
};

TEST_F(WavTest, WrittenFileReadsBack) {
    const auto info = ReadWavInfo(path);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->sampleRate, 22050);
    EXPECT_EQ(info->channels, 1);
    EXPECT_EQ(info->bitsPerSample, 16);
    EXPECT_EQ(info->frames, 2205u);
    EXPECT_DOUBLE_EQ(info->seconds(), 0.1);
}

TEST_F(WavTest, TruncatedDataCountsOnlyWhatIsThere) {
    // Keeps the 44 header bytes and 100 bytes of data. At two bytes a frame that is 50 frames,
    // although the header still announces 2205 * 2 = 4410 bytes.
    good.resize(44 + 100);
    const auto info = ParseWavInfo(good);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->frames, 50u);
}

TEST_F(WavTest, RefusesBrokenFiles) {
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    // Each case overwrites one byte at an offset in the 44-byte header. Offset 19, for instance,
    // is the top byte of the little-endian format chunk size, so 0x7f there claims a chunk of
    // about 2 GB.
    const Case cases[] = {
        {"not RIFF", 0, 'X'},
        {"not WAVE", 8, 'X'},
        {"compressed format", 20, 3},
        {"no channels", 22, 0},
        {"fmt chunk larger than the file", 19, 0x7f},
        // Fewer than eight bits a sample: a frame of no whole bytes.
        {"1 bit per sample", 34, 1},
        {"7 bits per sample", 34, 7},
        {"12 bits per sample", 34, 12},
    };
    for (const Case& c : cases) {
        // A fresh copy each time, so the patched byte is the only thing wrong with it.
        std::vector<std::uint8_t> bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(ParseWavInfo(bytes)) << c.what;
    }
    EXPECT_FALSE(ParseWavInfo({})) << "empty";
    // The format chunk's content begins at byte 20 and runs for 16 bytes, so 30 bytes end in the
    // middle of it.
    EXPECT_FALSE(ParseWavInfo(std::vector<std::uint8_t>(good.begin(), good.begin() + 30)))
        << "cut inside the format chunk";
    EXPECT_FALSE(ReadWavInfo(path.string() + ".missing")) << "missing file";
}

TEST_F(WavTest, AFolderInAClipsPlaceIsNoClip) {
    const auto folder = path.string() + ".d";
    std::filesystem::create_directory(folder);
    EXPECT_FALSE(ReadWavInfo(folder));
    // TearDown() removes only path, so this folder has to be removed here; the non-fatal check
    // above lets this line run even when it fails.
    std::filesystem::remove(folder);
}

}  // namespace
}  // namespace sky

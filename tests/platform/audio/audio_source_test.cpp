// Audio sources over the silent backend: play, loop, stop with the object, one-shots, changes.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace sky {
namespace {

class AudioSourceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("skyway_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
        // Half a second and one second of silence at 8 kHz.
        ASSERT_TRUE(WriteWav(dir / "beep.wav", std::vector<std::int16_t>(4000), 8000));
        ASSERT_TRUE(WriteWav(dir / "engine.wav", std::vector<std::int16_t>(8000), 8000));
        Audio::SetSoundsDir(dir);
        audio.SetClock([this] { return now; });
        Audio::SetBackend(&audio);
    }
    void TearDown() override {
        Audio::SetBackend(nullptr);
        Audio::SetSoundsDir(std::filesystem::path(SKYWAY_CONTENT_DIR) / "sounds");
        std::filesystem::remove_all(dir);
    }
    AudioSource& Source(const std::string& clip, bool playOnAwake) {
        GameObject& o = GameObject::Create("Sound");
        o.SetActive(false);
        auto& s = o.AddComponent<AudioSource>();
        s.clip = clip;
        s.playOnAwake = playOnAwake;
        o.SetActive(true);
        return s;
    }

    std::filesystem::path dir;
    double now = 0;
    SilentAudio audio;
    Engine engine;
};

TEST_F(AudioSourceTest, PlaysOnEnableForTheClipsLengthScaledByPitch) {
    auto& s = Source("engine", true);
    ASSERT_EQ(audio.played().size(), 1u);
    EXPECT_EQ(audio.played()[0].clip, "engine");
    EXPECT_TRUE(s.isPlaying());
    now = 0.9;
    EXPECT_TRUE(s.isPlaying());
    now = 1.1;
    EXPECT_FALSE(s.isPlaying());

    s.pitch = 2;
    now = 0;
    s.Play();
    now = 0.6;
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, LoopPlaysUntilTheObjectIsSwitchedOff) {
    auto& s = Source("engine", false);
    EXPECT_TRUE(audio.played().empty());
    s.loop = true;
    s.Play();
    now = 100;
    EXPECT_TRUE(s.isPlaying());
    s.gameObject().SetActive(false);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndStopWithTheSource) {
    auto& s = Source("", false);
    s.PlayOneShot("beep");
    now = 0.2;
    s.PlayOneShot("beep", 0.5f);
    ASSERT_EQ(audio.played().size(), 2u);
    EXPECT_TRUE(audio.played()[1].params.oneShot);
    EXPECT_FLOAT_EQ(audio.played()[1].params.volume, 0.5f);
    EXPECT_FALSE(s.isPlaying());  // one-shots are not the source's clip
    EXPECT_NE(audio.Voice(1), nullptr);
    EXPECT_NE(audio.Voice(2), nullptr);
    s.Stop();
    EXPECT_EQ(audio.Voice(1), nullptr);
    EXPECT_EQ(audio.Voice(2), nullptr);
}

TEST_F(AudioSourceTest, ChangesReachThePlayingVoiceAfterTheFrame) {
    auto& s = Source("engine", false);
    s.loop = true;
    s.Play();
    s.pitch = 1.7f;
    s.volume = 3;  // more than full volume is full volume
    s.mute = true;
    engine.Frame();
    const VoiceParams* v = audio.Voice(1);
    ASSERT_NE(v, nullptr);
    EXPECT_FLOAT_EQ(v->pitch, 1.7f);
    EXPECT_FLOAT_EQ(v->volume, 1);
    EXPECT_TRUE(v->mute);
}

TEST_F(AudioSourceTest, UnknownOrEmptyClipsPlayNothing) {
    auto& s = Source("missing", true);
    EXPECT_FALSE(s.isPlaying());
    s.PlayOneShot("missing");
    s.PlayOneShot("");
    EXPECT_TRUE(audio.played().empty());
}

// Clips that cannot be read: a sample of under a byte would divide by zero, a folder cannot be
// read at all. Each is skipped, said once in the log, and never tried again.
TEST_F(AudioSourceTest, UnreadableClipsAreSkippedWithOneLogLine) {
    std::vector<std::uint8_t> bytes;
    {
        std::ifstream in(dir / "beep.wav", std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bytes[34] = 4;  // bits per sample
    std::ofstream(dir / "nibble.wav", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    std::filesystem::create_directory(dir / "folder.wav");
    DevLog::Clear();
    auto& s = Source("beep", false);
    for (int i = 0; i < 3; ++i) {
        s.PlayOneShot("nibble");
        s.PlayOneShot("folder");
    }
    EXPECT_TRUE(audio.played().empty());
    EXPECT_EQ(DevLog::Lines(),
              (std::vector<std::string>{"Sound clip nibble skipped: not a PCM WAV file",
                                        "Sound clip folder skipped: not a PCM WAV file"}));
}

// A long run of one-shots keeps a bounded record, and voices that ran out are let go.
TEST_F(AudioSourceTest, ALongRunOfOneShotsStaysBounded) {
    auto& s = Source("beep", false);
    for (int i = 0; i < 5000; ++i) {
        s.PlayOneShot("beep");
        now += 1;
    }
    EXPECT_LE(audio.played().size(), SilentAudio::kKeptStarts);
    EXPECT_GE(audio.played().size(), SilentAudio::kKeptStarts / 2);
    EXPECT_EQ(audio.Voice(1), nullptr);
}

}  // namespace
}  // namespace sky

// Sound settings applied at scene start, their controls, and one-shot effects by index.
#include "frontend/sound_manager.h"

#include "level_fixture.h"
#include "platform/audio/audio.h"
#include "progress/keys.h"

namespace sky {
namespace {

// Runs the sound manager against a silent backend that records what would have been played. Each
// test builds a manager with its buttons, music object and effects source, runs one frame so that
// the stored settings take effect, and then checks object states, stored preferences and the
// record of played sounds. The backend and the list of played effects are reached through static
// calls, so set-up and teardown reset them around every test.
class SoundManagerTest : public testing::LevelFixture {
  protected:
    void SetUp() override {
        LevelFixture::SetUp();
        Audio::SetBackend(&audio);
        SoundManager::ClearPlayedSounds();
    }
    void TearDown() override {
        // The base class destroys the engine and its audio sources first, while the backend is
        // still registered; only then is the pointer to this fixture's backend dropped.
        LevelFixture::TearDown();
        Audio::SetBackend(nullptr);
    }

    // A manager with its controls, music object and one-shot source, started.
    SoundManager& Make() {
        SoundManager* made = nullptr;
        engine->Build([&] {
            auto& m = GameObject::Create("SoundManager").AddComponent<SoundManager>();
            m.audioClips = {"click", "checkpoint", "whoosh"};
            m.musicOnButton = &GameObject::Create("MusicOn");
            m.musicOffButton = &GameObject::Create("MusicOff");
            m.soundOnButton = &GameObject::Create("SoundOn");
            m.soundOffButton = &GameObject::Create("SoundOff");
            GameObject& music = GameObject::Create("Music");
            auto& source = music.AddComponent<AudioSource>();
            source.clip = "music_level";
            m.music = &music;
            GameObject& effects = GameObject::Create("Effects");
            m.audioSource = &effects.AddComponent<AudioSource>();
            // Keeps the effects source from starting by itself, so sounds from it come only from
            // PlaySound.
            m.audioSource->playOnAwake = false;
            // The one-shot source sits on an object in this list, so switching sound off switches
            // off that source too.
            m.allsSound = {&effects};
            made = &m;
        });
        // One frame gives the manager its start, where the stored settings are applied; the tests
        // read the result straight afterwards.
        engine->Frame();
        return *made;
    }

    SilentAudio audio;
};

TEST_F(SoundManagerTest, FreshInstallHasMusicAndSoundOn) {
    SoundManager& m = Make();
    EXPECT_EQ(SoundManager::instance, &m);
    EXPECT_TRUE(m.music->activeSelf());
    // The visible button offers the change, not the current state: while music is on, only the one
    // for turning it off is shown.
    EXPECT_FALSE(m.musicOnButton->activeSelf());
    EXPECT_TRUE(m.musicOffButton->activeSelf());
    EXPECT_FALSE(m.soundOnButton->activeSelf());
    EXPECT_TRUE(m.soundOffButton->activeSelf());
    // The defaults are also written to the preferences, not just assumed while nothing is stored.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Music), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Sound), 1);
}

TEST_F(SoundManagerTest, StoredSettingsApplyAndOtherValuesAreIgnored) {
    struct Case {
        int music, sound;
        bool musicOn, effectsOn;
    };
    // In the last case 2 and 7 are not valid settings, so both objects stay active as they were
    // built.
    for (const Case& c :
         {Case{0, 0, false, false}, Case{1, 0, true, false}, Case{2, 7, true, true}}) {
        PlayerPrefs::SetInt(keys::Music, c.music);
        PlayerPrefs::SetInt(keys::Sound, c.sound);
        SoundManager& m = Make();
        EXPECT_EQ(m.music->activeSelf(), c.musicOn) << c.music;
        EXPECT_EQ(m.allsSound[0]->activeSelf(), c.effectsOn) << c.sound;
        // Nothing is written back for a value that is neither 0 nor 1.
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Music), c.music);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Sound), c.sound);
        // Each round builds a new manager, so the old one is destroyed and a frame is run before
        // the next settings are stored.
        GameObject::Destroy(&m.gameObject());
        engine->Frame();
    }
}

TEST_F(SoundManagerTest, SwitchingMusicOnAgainRestartsTheTrack) {
    SoundManager& m = Make();
    // Start-up may already have played the track, so the test looks for growth from this count
    // instead of a fixed number.
    const std::size_t starts = audio.played().size();
    m.SetMusic(1);
    ASSERT_GT(audio.played().size(), starts);
    EXPECT_EQ(audio.played().back().clip, "music_level");
    m.SetMusic(0);
    EXPECT_FALSE(m.music->activeSelf());
    EXPECT_TRUE(m.musicOnButton->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Music), 0);
}

TEST_F(SoundManagerTest, EffectsPlayAsOneShotsOnlyFromALiveSource) {
    SoundManager& m = Make();
    m.PlaySound(1);
    m.PlaySound(1);
    // At least two, not exactly two, because the record can also hold the music's own start.
    ASSERT_GE(audio.played().size(), 2u);
    EXPECT_EQ(audio.played().back().clip, "checkpoint");
    EXPECT_TRUE(audio.played().back().params.oneShot);
    m.SetSound(0);
    m.PlaySound(2);
    // An index without a clip plays nothing rather than reading past the list.
    m.SetSound(1);
    // With three clips the valid indices are 0 to 2, so 3 is the first one past the end.
    m.PlaySound(3);
    m.PlaySound(-1);
    // Only the two early calls are listed: index 2 was asked for while sound was off, and 3 and -1
    // have no clip.
    EXPECT_EQ(SoundManager::PlayedSounds(), (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace sky

/*
 * Checks SoundManager against a recording sound layer and an in-memory folder that holds a
 * four-entry sound list but only three of its files. Start scans the folder, builds the manager,
 * and loads samples only if Init succeeds. The layer numbers samples 1, 2, 3 in load order and
 * hands out channels from nextChannel. Tests can therefore predict every sample and channel id,
 * and can force a channel to be reused. Each test then compares the manager's per-sound table with
 * the layer's call logs.
 */
#include "puzzles/app/SoundManager.h"

#include "engine/core/Clock.h"

#include "engine/io/FileSystem.h"
#include "platform/Sound.h"
#include "platform/files/MemoryFiles.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Copies the characters as raw bytes, with no terminator.
std::vector<uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// A sound layer that records what it is asked to do. Samples are numbered from 1; channels are
// handed out from nextChannel on (a test may set it to reuse a channel).
class RecordingSound final : public Platform::Sound {
public:
    bool Init(int32_t rate, int32_t channels) override {
        initCalls.emplace_back(rate, channels);
        return initResult;
    }
    void Close() override {}
    int32_t LoadSample(const uint8_t* data, size_t size) override {
        loaded.emplace_back(data, data + size);
        // A zero-byte buffer gets id 0 but is still recorded in loaded.
        return size > 0 ? static_cast<int32_t>(loaded.size()) : 0;
    }
    void FreeSample(int32_t sample) override { freed.push_back(sample); }
    int32_t Play(int32_t sample) override {
        played.push_back(sample);
        // Returns the channel and then advances it, so three plays give 0, 1 and 2 unless a test
        // resets nextChannel.
        return nextChannel++;
    }
    void SetVolume(int32_t channel, int32_t volume) override {
        volumes.emplace_back(channel, volume);
    }
    void SetPaused(int32_t channel, bool paused) override { pauses.emplace_back(channel, paused); }
    void Stop(int32_t channel) override { stopped.push_back(channel); }
    // Always false, so nothing in these tests comes from the layer reporting playback.
    bool IsPlaying(int32_t) const override { return false; }

    bool initResult = true;
    int32_t nextChannel = 0;
    std::vector<std::pair<int32_t, int32_t>> initCalls;
    std::vector<std::vector<uint8_t>> loaded;
    std::vector<int32_t> freed;
    std::vector<int32_t> played;
    std::vector<std::pair<int32_t, int32_t>> volumes;
    std::vector<std::pair<int32_t, bool>> pauses;
    std::vector<int32_t> stopped;
};

class SoundManagerTest : public ::testing::Test {
protected:
    SoundManagerTest() {
        // Four entries: sndClick with LoadRaw, tune with a music attribute, sndWin under an Effect
        // tag, and sndLost, whose file is never written.
        disk.Put("/game/XML/sounds.xml",
                 Bytes("<Sounds>"
                       "<Sound name=\"sndClick\" file=\"click.wav\" LoadRaw=\"1\"/>"
                       "<Sound name=\"tune\" file=\"tune.wav\" music=\"\"/>"
                       "<Effect name=\"sndWin\" file=\"win.wav\"/>"
                       "<Sound name=\"sndLost\" file=\"lost.wav\"/>"
                       "</Sounds>"));
        // Only three files exist, so sndLost stays unloaded.
        disk.Put("/game/sound/click.wav", Bytes("click"));
        disk.Put("/game/sound/tune.wav", Bytes("tune"));
        disk.Put("/game/sound/win.wav", Bytes("win"));
    }

    // Scans the folder and starts a manager with its samples loaded.
    SoundManager& Start() {
        // Built here rather than in the constructor so a test can change the disk or initResult
        // before starting. A second call replaces both objects, which destroys the old manager.
        files = std::make_unique<FileSystem>(String(u"/game/"));
        EXPECT_EQ(files->Init(), IO::IO_OK);
        manager = std::make_unique<SoundManager>(sound, *files);
        // Skipping LoadSamples when Init fails lets a test see a manager that has its list but no
        // samples.
        if (manager->Init())
            manager->LoadSamples(u"sound");
        return *manager;
    }

    Platform::MemoryFiles disk;
    TestSupport::ScopedFiles installed{disk};
    RecordingSound sound;
    std::unique_ptr<FileSystem> files;
    std::unique_ptr<SoundManager> manager;
};

TEST_F(SoundManagerTest, LoadsTheListAndEveryFileThatExists) {
    SoundManager& sounds = Start();
    ASSERT_TRUE(sounds.Enabled());
    ASSERT_EQ(sound.initCalls.size(), 1u);
    // Init opens the layer at rate 22050 with 32 channels.
    EXPECT_EQ(sound.initCalls[0], std::make_pair(22050, 32));
    ASSERT_EQ(sounds.SoundCount(), 4);
    EXPECT_TRUE(sounds.SoundAt(0).loadRaw);
    // A Sound entry without a music attribute counts as an effect.
    EXPECT_TRUE(sounds.SoundAt(0).isEffect);
    EXPECT_TRUE(sounds.SoundAt(1).isMusic);
    EXPECT_FALSE(sounds.SoundAt(1).isEffect);
    EXPECT_EQ(sounds.SoundAt(2).name, String(u"sndWin")); // any tag is a sound
    // Three files load in list order as samples 1, 2 and 3; the second holds tune's bytes.
    ASSERT_EQ(sound.loaded.size(), 3u);
    EXPECT_EQ(sound.loaded[1], Bytes("tune"));
    EXPECT_EQ(sounds.SoundAt(0).state, SoundManager::SOUND_STOPPED);
    EXPECT_EQ(sounds.SoundAt(3).state, SoundManager::SOUND_NOT_LOADED);

    // The missing file, an unknown name and an index outside the table play nothing.
    sounds.PlayByName(u"sndLost");
    // Lookup by name is case-sensitive, so sndclick matches nothing.
    sounds.PlayByName(u"sndclick");
    // With four sounds, the valid indices are 0 to 3.
    sounds.Play(4);
    sounds.Play(-1);
    EXPECT_TRUE(sound.played.empty());

    sounds.PlayByName(u"sndWin");
    // sndWin was loaded third, so it plays sample 3 and gets channel 0.
    EXPECT_EQ(sound.played, std::vector<int32_t>{3});
    EXPECT_EQ(sounds.SoundAt(2).state, SoundManager::SOUND_PLAYING);

    // Reloading frees the samples first; destroying the manager frees them again.
    sounds.LoadSamples(u"sound");
    // The old samples 1 to 3 are freed before the reload creates samples 4 to 6.
    EXPECT_EQ(sound.freed, (std::vector<int32_t>{1, 2, 3}));
    EXPECT_EQ(sound.stopped, std::vector<int32_t>{0}); // the playing effect was stopped
    manager.reset();
    // Destruction frees the reloaded samples 4, 5 and 6.
    EXPECT_EQ(sound.freed, (std::vector<int32_t>{1, 2, 3, 4, 5, 6}));
}

TEST_F(SoundManagerTest, EffectsSwitchedOffStillPlayMusic) {
    SoundManager& sounds = Start();
    sounds.effectsOn = false;
    // With effects off, the click is skipped without any layer call, and its state stays
    // unchanged.
    sounds.PlayByName(u"sndClick");
    EXPECT_TRUE(sound.played.empty());
    EXPECT_EQ(sounds.SoundAt(0).state, SoundManager::SOUND_STOPPED);
    sounds.PlayByName(u"tune");
    // Music ignores effectsOn and plays its sample 2.
    EXPECT_EQ(sound.played, std::vector<int32_t>{2});
}

TEST_F(SoundManagerTest, VolumeIsPercentOf250) {
    SoundManager& sounds = Start();
    // Each case gives a sound, the two volume settings and the expected channel volume. That
    // volume is the matching setting as a percentage of 250, with the fraction dropped: 40 gives
    // 100, 3 gives 7.5 and so 7, and 99 gives 247.5 and so 247.
    const struct {
        const char16_t* name;
        int32_t effects;
        int32_t music;
        int32_t channelVolume;
    } cases[] = {
        {u"sndClick", 40, 100, 100}, {u"sndClick", 100, 0, 250}, {u"sndClick", 3, 100, 7},
        {u"tune", 100, 40, 100},     {u"tune", 0, 99, 247},
    };
    for (const auto& c : cases) {
        sound.volumes.clear();
        sounds.effectsVolume = c.effects;
        sounds.musicVolume = c.music;
        sounds.PlayByName(c.name);
        ASSERT_EQ(sound.volumes.size(), 1u);
        // The volume goes to the channel the sound was just given. Only the setting for the
        // sound's kind counts: effects volume for sndClick, music volume for tune.
        EXPECT_EQ(sound.volumes[0].first, sounds.SoundAt(sounds.IndexOf(c.name)).channel);
        EXPECT_EQ(sound.volumes[0].second, c.channelVolume) << String(c.name).ToUtf8();
    }
}

TEST_F(SoundManagerTest, SwitchingEffectsOffStopsPlayingEffectsOnly) {
    SoundManager& sounds = Start();
    sounds.PlayByName(u"sndClick"); // channel 0
    sounds.PlayByName(u"tune");     // channel 1
    sounds.PlayByName(u"sndWin");   // channel 2
    // Stopping sndWin first leaves sndClick as the only effect still playing.
    sounds.Stop(2);
    sound.stopped.clear();
    sounds.SetEffectsOn(false);
    // Only channel 0 is stopped; the already stopped effect and the music are left alone.
    EXPECT_EQ(sound.stopped, std::vector<int32_t>{0});
    EXPECT_FALSE(sounds.effectsOn);
    EXPECT_EQ(sounds.SoundAt(0).state, SoundManager::SOUND_STOPPED);
    EXPECT_EQ(sounds.SoundAt(1).state, SoundManager::SOUND_PLAYING);
    sounds.SetEffectsOn(true);
    sounds.PlayByName(u"sndClick");
    // Once switched back on, effects play again; the click is sample 1.
    EXPECT_EQ(sound.played.back(), 1);
}

TEST_F(SoundManagerTest, AReusedChannelBelongsToTheNewSound) {
    SoundManager& sounds = Start();
    sounds.PlayByName(u"sndClick");
    // The effect has finished and the layer hands its channel to the music.
    sound.nextChannel = 0;
    sounds.PlayByName(u"tune");
    // Handing channel 0 to tune clears sndClick's hold on it, shown as -1.
    EXPECT_EQ(sounds.SoundAt(0).channel, -1);
    sound.stopped.clear();
    sounds.SetEffectsOn(false);
    // So switching effects off must not stop channel 0, which now carries the music.
    EXPECT_TRUE(sound.stopped.empty());
    EXPECT_EQ(sounds.SoundAt(1).state, SoundManager::SOUND_PLAYING);
}

TEST_F(SoundManagerTest, PauseAndStopUseTheSoundsChannel) {
    SoundManager& sounds = Start();
    // Channel 5 shows that pause and stop use the sound's stored channel, not its index 1.
    sound.nextChannel = 5;
    sounds.PlayByName(u"tune");
    sounds.Pause(1, true);
    EXPECT_EQ(sounds.SoundAt(1).state, SoundManager::SOUND_PAUSED);
    sounds.Pause(1, false);
    EXPECT_EQ(sounds.SoundAt(1).state, SoundManager::SOUND_PLAYING);
    EXPECT_EQ(sound.pauses, (std::vector<std::pair<int32_t, bool>>{{5, true}, {5, false}}));
    sounds.Stop(1);
    EXPECT_EQ(sound.stopped, std::vector<int32_t>{5});
    EXPECT_EQ(sounds.SoundAt(1).state, SoundManager::SOUND_STOPPED);
    sounds.Stop(1); // no channel any more: nothing to stop
    // Index 9 is outside the table, so no pause call reaches the layer.
    sounds.Pause(9, true);
    EXPECT_EQ(sound.stopped.size(), 1u);
    EXPECT_EQ(sound.pauses.size(), 2u);
}

TEST_F(SoundManagerTest, WithoutTheLayerOrTheListNothingPlays) {
    sound.initResult = false;
    // If the layer refuses Init, the manager is disabled, yet the list is still parsed into four
    // entries and no sample is loaded.
    SoundManager& silent = Start();
    EXPECT_FALSE(silent.Enabled());
    EXPECT_EQ(silent.SoundCount(), 4);
    EXPECT_TRUE(sound.loaded.empty());
    silent.PlayByName(u"tune");
    EXPECT_TRUE(sound.played.empty());

    sound.initResult = true;
    sound.initCalls.clear();
    ASSERT_TRUE(disk.Delete("/game/XML/sounds.xml"));
    // Start replaces the first manager. Without the list file the layer is never initialised and
    // the table is empty.
    SoundManager& empty = Start();
    EXPECT_FALSE(empty.Enabled());
    EXPECT_EQ(empty.SoundCount(), 0);
    EXPECT_TRUE(sound.initCalls.empty());

    // The root is Sound, not Sounds, so parsing fails and the table stays empty even though a
    // valid-looking entry follows.
    const std::string wrongRoot = "<Sound><Sound name=\"a\" file=\"b\"/></Sound>";
    EXPECT_FALSE(empty.ParseDescription(wrongRoot.data(), wrongRoot.size()));
    EXPECT_EQ(empty.SoundCount(), 0);
}

} // namespace

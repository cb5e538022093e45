/*
 * Loads the four effect samples from the file tree into the platform mixer, starts each one on
 * request and records the channel it got. Play has nothing to start until LoadSamples has stored a
 * sample. Play also refuses an effect whose channel is still recorded, so StopAll, which clears
 * every channel, is what lets the effects play again. FreeSamples hands the samples back to the
 * mixer and runs once more from the destructor.
 */
#include "bowling/resources/SoundBank.h"

#include "bowling/sim/Settings.h"
#include "engine/io/FileSystem.h"
#include "platform/Sound.h"

#include <vector>

namespace {

// A sound effect larger than this is no effect of ours; refusing it keeps a damaged pack from
// filling memory.
constexpr int32_t MaxSampleFile = 8 << 20;

// Indexed by effect id, so the order must follow BallRoll, OnePin, FewPins and ManyPins.
constexpr const char16_t* FileNames[SoundBank::EffectCount] = {
    u"Sound\\BallRoll.wav",
    u"Sound\\SkittleFall1.wav",
    u"Sound\\SkittleFall4.wav",
    u"Sound\\SkittleFall7.wav",
};

} // namespace

SoundBank::~SoundBank() {
    FreeSamples();
}

const char16_t* SoundBank::FileName(int32_t id) {
    return FileNames[Slot(id)];
}

bool SoundBank::LoadSamples(FileSystem& files, int32_t* failed) {
    for (int32_t id = 0; id < EffectCount; ++id) {
        std::vector<uint8_t> bytes;
        int32_t sample = 0;
        if (files.ReadAll(files.Root(), FileNames[id], MaxSampleFile, bytes))
            sample = sound.LoadSample(bytes.data(), bytes.size());
        // A zero sample stands both for a failed read and for a decoder refusal. Loading stops at
        // the first such effect, and the effects before it stay loaded.
        if (sample == 0) {
            if (failed != nullptr)
                *failed = id;
            return false;
        }
        samples[static_cast<size_t>(id)] = sample;
    }
    return true;
}

void SoundBank::FreeSamples() {
    for (int32_t& sample : samples) {
        if (sample != 0)
            sound.FreeSample(sample);
        // Zeroing every slot makes a second call, as from the destructor after an explicit free,
        // release nothing twice.
        sample = 0;
    }
}

void SoundBank::Play(int32_t id) {
    const size_t slot = Slot(id);
    if (!settings.soundOn || channels[slot] != -1 || samples[slot] == 0)
        return;
    channels[slot] = sound.Play(samples[slot]);
    // A channel of -1 stays recorded as "not started", so a later Play can try again.
    if (channels[slot] != -1)
        sound.SetVolume(channels[slot], settings.volume);
}

bool SoundBank::IsPlaying(int32_t id) const {
    const int32_t channel = channels[Slot(id)];
    return channel != -1 && sound.IsPlaying(channel);
}

void SoundBank::StopAll() {
    sound.Stop(Platform::Sound::ALL_CHANNELS);
    channels.fill(-1);
}

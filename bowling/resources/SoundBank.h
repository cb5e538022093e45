#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class FileSystem;
class Settings;

namespace Platform {
class Sound;
}

// The four sound effects of the program over the platform mixer. Each effect plays at most once
// until StopAll: its channel stays recorded after the sample ends.
class SoundBank {
public:
    static constexpr int32_t EffectCount = 4;
    static constexpr int32_t BallRoll = 0;
    static constexpr int32_t OnePin = 1;
    static constexpr int32_t FewPins = 2;
    static constexpr int32_t ManyPins = 3;

    SoundBank(Platform::Sound& sound, const Settings& settings)
        : sound(sound), settings(settings) {}
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;
    ~SoundBank();

    // The file of an effect inside the file tree.
    [[nodiscard]] static const char16_t* FileName(int32_t id);

    // Reads the four ".wav" files whole and hands them to the mixer. False, naming the failing
    // effect in failed, when a file is missing or cannot be decoded.
    [[nodiscard]] bool LoadSamples(FileSystem& files, int32_t* failed = nullptr);
    // Frees the samples (the mixer stays open).
    void FreeSamples();

    // Starts the effect when the sound switch is on and it has not been started since StopAll.
    void Play(int32_t id);
    [[nodiscard]] bool IsPlaying(int32_t id) const;
    // Stops every channel and forgets every recorded channel.
    void StopAll();

    [[nodiscard]] int32_t Channel(int32_t id) const { return channels[Slot(id)]; }

private:
    // Ids other than 1, 2 and 3 act on effect 0.
    [[nodiscard]] static size_t Slot(int32_t id) {
        return id >= 1 && id <= 3 ? static_cast<size_t>(id) : 0;
    }

    Platform::Sound& sound;
    const Settings& settings;
    std::array<int32_t, EffectCount> samples = {};
    std::array<int32_t, EffectCount> channels = {-1, -1, -1, -1};
};

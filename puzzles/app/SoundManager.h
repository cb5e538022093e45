#pragma once

#include "engine/core/Array.h"
#include "engine/core/String.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class FileSystem;

namespace Platform {
class Sound;
}

// The puzzle program's sounds: described by "XML\sounds.xml", each file held in memory and
// decoded once by the sound layer, played by name. Effects and music have their own volume
// (percent) and switch; switching effects off silences the effects that are playing.
class SoundManager {
public:
    enum SoundState : int32_t {
        SOUND_NOT_LOADED = 0,
        SOUND_STOPPED = 1,
        SOUND_PLAYING = 2,
        SOUND_PAUSED = 3,
    };

    struct SoundRecord {
        String name;
        String file;
        std::vector<uint8_t> data; // the whole file
        int32_t state = SOUND_NOT_LOADED;
        int32_t channel = -1;
        int32_t sample = 0; // the sound layer's handle, 0 when none
        bool loadRaw = false;
        bool isMusic = false;
        bool isEffect = true;
    };

    // The mixer settings the sounds were made for.
    static constexpr int32_t MIX_RATE = 22050;
    static constexpr int32_t CHANNELS = 32;

    // sound and fileSystem outlive the manager.
    SoundManager(Platform::Sound& sound, FileSystem& fileSystem);
    SoundManager(const SoundManager&) = delete;
    SoundManager& operator=(const SoundManager&) = delete;
    // Stops and frees every sample; the sound layer itself stays open.
    ~SoundManager();

    // Reads the sound list from "XML\sounds.xml" and starts the sound layer; enabled is whether
    // that worked. Without the file there are no sounds and the layer is not started.
    bool Init();
    // Builds the sound list from the text of a sounds file (need not end in a NUL); false when
    // it does not parse or its top element is not "Sounds" (the list is then empty).
    bool ParseDescription(const char* text, size_t size);
    // Reads every sound's file from folderPath (below the root) and hands it to the sound layer.
    // Only when enabled; samples loaded before are freed first.
    void LoadSamples(const String& folderPath);

    void Play(int32_t index);
    void PlayByName(const String& name);
    void Pause(int32_t index, bool paused);
    void Stop(int32_t index);
    void SetEffectsOn(bool on);
    void FreeAll();

    // The index of the first sound named name, or -1.
    [[nodiscard]] int32_t IndexOf(const String& name) const;
    [[nodiscard]] int32_t SoundCount() const { return sounds.Count(); }
    [[nodiscard]] const SoundRecord& SoundAt(int32_t index) const { return sounds[index]; }
    [[nodiscard]] bool Enabled() const { return enabled; }

    // Volumes in percent; the channel volume is volume * 250 / 100.
    int32_t effectsVolume = 100;
    int32_t musicVolume = 100;
    bool effectsOn = true;
    bool musicOn = true;

private:
    [[nodiscard]] bool Valid(int32_t index) const { return index >= 0 && index < sounds.Count(); }

    Platform::Sound* sound;
    FileSystem* fileSystem;
    Array<SoundRecord> sounds;
    bool enabled = false;
};

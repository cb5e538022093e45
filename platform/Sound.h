#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace Platform {

// The sound effects interface the programs were written against: a mixer with a few channels,
// samples loaded from memory blocks, and per-channel volume, pause and stop.
class Sound {
public:
    // Stops every channel at once.
    static constexpr int32_t ALL_CHANNELS = -3;

    virtual ~Sound() = default;

    // Starts the mixer; false when no output can be opened.
    [[nodiscard]] virtual bool Init(int32_t mixRate, int32_t channels) = 0;
    virtual void Close() = 0;
    // A sample decoded from a whole sound file held in memory; 0 when it cannot be decoded.
    [[nodiscard]] virtual int32_t LoadSample(const uint8_t* data, size_t size) = 0;
    virtual void FreeSample(int32_t sample) = 0;
    // Starts the sample on a free channel at full volume; the channel, or -1 when none is free.
    virtual int32_t Play(int32_t sample) = 0;
    // Volume 0-255.
    virtual void SetVolume(int32_t channel, int32_t volume) = 0;
    virtual void SetPaused(int32_t channel, bool paused) = 0;
    // Stops one channel, or every channel with ALL_CHANNELS.
    virtual void Stop(int32_t channel) = 0;
    [[nodiscard]] virtual bool IsPlaying(int32_t channel) const = 0;
};

// Sound for machines without an audio device, and for headless runs: every call succeeds and
// nothing is heard. Samples get handles so the programs' bookkeeping runs as usual; nothing ever
// plays, so Play returns -1.
class SilentSound final : public Sound {
public:
    [[nodiscard]] bool Init(int32_t, int32_t) override { return true; }
    void Close() override {}
    [[nodiscard]] int32_t LoadSample(const uint8_t* data, size_t size) override {
        return data != nullptr && size > 0 ? ++lastSample : 0;
    }
    void FreeSample(int32_t) override {}
    int32_t Play(int32_t) override { return -1; }
    void SetVolume(int32_t, int32_t) override {}
    void SetPaused(int32_t, bool) override {}
    void Stop(int32_t) override {}
    [[nodiscard]] bool IsPlaying(int32_t) const override { return false; }

private:
    int32_t lastSample = 0;
};

// The SDL2_mixer backend when an audio device opens, else the silent one.
[[nodiscard]] std::unique_ptr<Sound> OpenSound();

} // namespace Platform

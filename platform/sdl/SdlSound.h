#pragma once

#include "platform/Sound.h"

#include <map>

struct Mix_Chunk;

namespace Platform {

// Effects through SDL2_mixer. Channels are chosen here rather than by the mixer, because a
// channel keeps its volume from one play to the next and a new play must start at full volume.
class SdlSound final : public Sound {
public:
    SdlSound() = default;
    SdlSound(const SdlSound&) = delete;
    SdlSound& operator=(const SdlSound&) = delete;
    ~SdlSound() override;

    [[nodiscard]] bool Init(int32_t mixRate, int32_t channels) override;
    void Close() override;
    [[nodiscard]] int32_t LoadSample(const uint8_t* data, size_t size) override;
    void FreeSample(int32_t sample) override;
    int32_t Play(int32_t sample) override;
    void SetVolume(int32_t channel, int32_t volume) override;
    void SetPaused(int32_t channel, bool paused) override;
    void Stop(int32_t channel) override;
    [[nodiscard]] bool IsPlaying(int32_t channel) const override;

private:
    [[nodiscard]] bool ValidChannel(int32_t channel) const {
        return open && channel >= 0 && channel < channelCount;
    }

    bool subsystem = false;
    bool open = false;
    int32_t channelCount = 0;
    int32_t lastSample = 0;
    std::map<int32_t, Mix_Chunk*> samples;
};

} // namespace Platform

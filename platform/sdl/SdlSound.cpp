/*
 * Plays short sound effects through SDL2_mixer, and stays silent through FallbackSound when no
 * audio device opens. Init starts the audio subsystem and the mixer. LoadSample decodes a WAV from
 * memory into a chunk that samples keeps under a rising id. Play puts that chunk on the first idle
 * channel. Channel calls pass ValidChannel first, so they do nothing before Init or after Close,
 * and Close frees every chunk, so sample ids do not outlive it.
 */
#include "platform/sdl/SdlSound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

namespace Platform {

SdlSound::~SdlSound() {
    Close();
}

bool SdlSound::Init(int32_t mixRate, int32_t channels) {
    if (open)
        return true;
    if (!subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystem = true;
    }
    // Output is always 16-bit stereo; channels sets only the number of mixing channels. A failure
    // here quits the subsystem, so a later Init starts again from SDL_InitSubSystem.
    if (Mix_OpenAudio(mixRate, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
        return false;
    }
    channelCount = std::max<int32_t>(1, channels);
    Mix_AllocateChannels(channelCount);
    open = true;
    return true;
}

void SdlSound::Close() {
    if (open) {
        Mix_HaltChannel(-1);
        for (auto& [id, chunk] : samples)
            Mix_FreeChunk(chunk);
        samples.clear();
        Mix_CloseAudio();
        open = false;
    }
    if (subsystem) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem = false;
    }
}

int32_t SdlSound::LoadSample(const uint8_t* data, size_t size) {
    // SDL_RWFromConstMem takes an int length, hence the cap. 0 can mean failure because ids start
    // at 1.
    if (!open || data == nullptr || size == 0 || size > 0x7FFFFFFF)
        return 0;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (rw == nullptr)
        return 0;
    // The second argument has the mixer close rw, even when loading fails.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(rw, 1);
    if (chunk == nullptr)
        return 0;
    samples[++lastSample] = chunk;
    return lastSample;
}

void SdlSound::FreeSample(int32_t sample) {
    auto it = samples.find(sample);
    if (it == samples.end())
        return;
    // The mixer stops every channel that plays the chunk before freeing it.
    Mix_FreeChunk(it->second);
    samples.erase(it);
}

int32_t SdlSound::Play(int32_t sample) {
    auto it = samples.find(sample);
    if (!open || it == samples.end())
        return -1;
    for (int32_t channel = 0; channel < channelCount; ++channel) {
        // The channel is reset to full volume, since the mixer keeps the volume its last SetVolume
        // set.
        if (Mix_Playing(channel) == 0) {
            Mix_Volume(channel, MIX_MAX_VOLUME);
            return Mix_PlayChannel(channel, it->second, 0);
        }
    }
    return -1;
}

void SdlSound::SetVolume(int32_t channel, int32_t volume) {
    if (!ValidChannel(channel))
        return;
    const int32_t v = std::clamp(volume, 0, 255);
    // Maps 0..255 onto the mixer's 0..128 with rounding: 255 gives (255*128+127)/255 = 128, and
    // 128 gives 64.
    Mix_Volume(channel, (v * MIX_MAX_VOLUME + 127) / 255);
}

void SdlSound::SetPaused(int32_t channel, bool paused) {
    if (!ValidChannel(channel))
        return;
    if (paused)
        Mix_Pause(channel);
    else
        Mix_Resume(channel);
}

void SdlSound::Stop(int32_t channel) {
    if (channel == ALL_CHANNELS && open)
        Mix_HaltChannel(-1);
    else if (ValidChannel(channel))
        Mix_HaltChannel(channel);
}

bool SdlSound::IsPlaying(int32_t channel) const {
    return ValidChannel(channel) && Mix_Playing(channel) != 0;
}

namespace {

// Tries the mixer when the program starts its sound, and goes silent when no device opens: a
// desktop without audio must still run the games.
class FallbackSound final : public Sound {
public:
    [[nodiscard]] bool Init(int32_t mixRate, int32_t channels) override {
        // A mixer that fails is no error: the silent sound then takes every call. active starts
        // there, so calls before Init go to it too.
        active = mixer.Init(mixRate, channels) ? static_cast<Sound*>(&mixer)
                                               : static_cast<Sound*>(&silent);
        return true;
    }
    void Close() override { active->Close(); }
    [[nodiscard]] int32_t LoadSample(const uint8_t* data, size_t size) override {
        return active->LoadSample(data, size);
    }
    void FreeSample(int32_t sample) override { active->FreeSample(sample); }
    int32_t Play(int32_t sample) override { return active->Play(sample); }
    void SetVolume(int32_t channel, int32_t volume) override { active->SetVolume(channel, volume); }
    void SetPaused(int32_t channel, bool paused) override { active->SetPaused(channel, paused); }
    void Stop(int32_t channel) override { active->Stop(channel); }
    [[nodiscard]] bool IsPlaying(int32_t channel) const override {
        return active->IsPlaying(channel);
    }

private:
    SdlSound mixer;
    SilentSound silent;
    Sound* active = &silent;
};

} // namespace

std::unique_ptr<Sound> OpenSound() {
    return std::make_unique<FallbackSound>();
}

} // namespace Platform

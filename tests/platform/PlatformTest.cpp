#include "platform/Png.h"
#include "platform/Sound.h"
#include "platform/Wav.h"
#include "platform/Window.h"
#include "platform/sdl/SdlSound.h"
#include "platform/sdl/SdlWindow.h"
#include "tests/common/RunProgram.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace Platform;

// Letters map to upper-case ASCII, and keypad digits give the same codes as the row digits. Both
// shift keys become 16, and keys with no handheld code, such as F1 and left Ctrl, become 0.
TEST(KeyMap, DesktopKeysBecomeTheHandheldsCodes) {
    const struct {
        int32_t sdl;
        uint32_t vk;
    } cases[] = {
        {SDLK_a, 65},        {SDLK_z, 90},      {SDLK_0, 48},        {SDLK_9, 57},
        {SDLK_KP_7, 55},     {SDLK_KP_0, 48},   {SDLK_BACKSPACE, 8}, {SDLK_RETURN, 13},
        {SDLK_KP_ENTER, 13}, {SDLK_SPACE, 32},  {SDLK_MINUS, 189},   {SDLK_PERIOD, 190},
        {SDLK_LEFT, 37},     {SDLK_UP, 38},     {SDLK_RIGHT, 39},    {SDLK_DOWN, 40},
        {SDLK_F1, 0},        {SDLK_ESCAPE, 27}, {SDLK_LSHIFT, 16},   {SDLK_RSHIFT, 16},
        {SDLK_TAB, 9},       {SDLK_LCTRL, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MapKey(c.sdl), c.vk) << SDL_GetKeyName(c.sdl);
}

TEST(MemoryScreen, LastFrameFollowsThePitches) {
    // Bottom-up rows, right to left: pixel (x, y) is stored far from where a packed copy expects.
    MemoryScreen screen(2, 2, -2, -4);
    uint16_t* origin = screen.Origin();
    ASSERT_NE(origin, nullptr);
    origin[0] = 1;  // (0, 0)
    origin[-1] = 2; // (1, 0)
    origin[-2] = 3; // (0, 1)
    origin[-3] = 4; // (1, 1)
    screen.Present();
    // LastFrame is packed row by row whatever the pitches, so the scattered pixels come back as 1,
    // 2, 3, 4.
    EXPECT_EQ(screen.LastFrame(), (std::vector<uint16_t>{1, 2, 3, 4}));
    EXPECT_EQ(screen.PixelAt(1, 1), 4);
}

TEST(OffscreenWindow, WaitingMovesTheClockToTheDeadlineAndAnEmptyQueueQuits) {
    ManualClock clock;
    OffscreenWindow window(2, 2, &clock);
    Message m;
    // With nothing queued, WaitMessage returns false and moves the manual clock forward to the
    // deadline.
    EXPECT_FALSE(window.WaitMessage(m, clock, 20'000));
    EXPECT_EQ(clock.PerformanceCounter(), 20'000);
    window.PostMessage(KeyMessage(MSG_KEYDOWN, 13));
    ASSERT_TRUE(window.WaitMessage(m, clock, 40'000));
    EXPECT_EQ(m.code, MSG_KEYDOWN);
    // A queued message is returned at once and the clock does not move.
    EXPECT_EQ(clock.PerformanceCounter(), 20'000);
    // With no message and a deadline of -1, the window hands out MSG_QUIT instead of waiting
    // forever.
    ASSERT_TRUE(window.WaitMessage(m, clock, -1));
    EXPECT_EQ(m.code, MSG_QUIT);
}

TEST(Png, RoundTripKeepsEveryRgb565Value) {
    TestSupport::TempFolder folder;
    // 256 × 256 pixels hold the values 0 to 65535, so every possible RGB565 value is written once.
    std::vector<uint16_t> pixels(256 * 256);
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint16_t>(i);
    std::string error;
    ASSERT_TRUE(WritePng565(folder / "all.png", pixels.data(), 256, 256, error)) << error;
    std::vector<uint16_t> back;
    int32_t w = 0, h = 0;
    ASSERT_TRUE(ReadPng565(folder / "all.png", back, w, h, error)) << error;
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(back, pixels);
    // A missing file and a file that is not a PNG must both be refused.
    EXPECT_FALSE(ReadPng565(folder / "missing.png", back, w, h, error));
    TestSupport::WriteFile(folder / "bad.png", "not a png at all");
    EXPECT_FALSE(ReadPng565(folder / "bad.png", back, w, h, error));
}

TEST(Png, ArgbRoundTripKeepsAlphaOnlyWhenAsked) {
    TestSupport::TempFolder folder;
    PngImage image;
    image.width = 3;
    image.height = 2;
    image.argb = {0x00000000u, 0x80FF0000u, 0xFF00FF00u, 0x400000FFu, 0xFFFFFFFFu, 0x7F123456u};
    std::string error;
    for (const bool alpha : {true, false}) {
        image.hasAlpha = alpha;
        const std::string path = folder / (alpha ? "rgba.png" : "rgb.png");
        ASSERT_TRUE(WritePng(path, image, error)) << error;
        PngImage back;
        ASSERT_TRUE(ReadPng(path, back, error)) << error;
        EXPECT_EQ(back.width, 3u);
        EXPECT_EQ(back.height, 2u);
        EXPECT_EQ(back.hasAlpha, alpha);
        ASSERT_EQ(back.argb.size(), image.argb.size());
        for (size_t i = 0; i < image.argb.size(); ++i) {
            // Without an alpha channel the colour is written as it is and reads back opaque.
            const uint32_t expected = alpha ? image.argb[i] : (image.argb[i] | 0xFF000000u);
            EXPECT_EQ(back.argb[i], expected) << alpha << " " << i;
        }
    }
    // Five colours for a 3×2 image is one too few, so WritePng must refuse the image.
    image.argb.pop_back();
    EXPECT_FALSE(WritePng(folder / "short.png", image, error));
    PngImage back;
    EXPECT_FALSE(ReadPng(folder / "missing.png", back, error));
}

// A mono 16-bit PCM WAV of `samples` samples at 11025 Hz: a square wave.
std::vector<uint8_t> Wav(uint32_t samples) {
    std::vector<double> wave(samples);
    for (uint32_t i = 0; i < samples; ++i)
        wave[i] = (i / 10) % 2 == 0 ? 0.3 : -0.3;
    return Platform::EncodeWav(wave, 11025);
}

TEST(Wav, AWrittenFilePassesAndEachDamageIsNamed) {
    const std::vector<uint8_t> good = Wav(100);
    ASSERT_EQ(good.size(), 44u + 200u);
    EXPECT_EQ(WavProblem(good), "");
    struct Case {
        size_t at; // the byte changed (or the size cut to, with value -1)
        int value;
        const char* problem;
    };
    // 0xFF at byte 40 raises the data size's low byte from 200 to 255, past the 200 bytes that
    // follow. The case at 44 cuts the file to its header and clears that low byte, so the size
    // becomes 0. The case at 8 cuts the file to 8 bytes.
    const Case cases[] = {
        {0, 'X', "not a WAV file"},
        {20, 3, "not 16-bit PCM"}, // format tag: IEEE float
        {34, 8, "not 16-bit PCM"}, // bits a sample
        {40, 0xFF, "a chunk runs past the end of the file"},
        {36, 'x', "no data chunk"},          // the data chunk renamed
        {12, 'x', "data before its format"}, // the format chunk renamed
        {44, -1, "no samples"},
        {8, -1, "not a WAV file"},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> w = good;
        if (c.value < 0) {
            w.resize(c.at);
            if (c.at == 44)
                w[40] = 0;
        } else {
            w[c.at] = static_cast<uint8_t>(c.value);
        }
        EXPECT_EQ(WavProblem(w), c.problem) << "byte " << c.at;
    }
}

// A valid WAV gets a non-zero handle and a null buffer gets 0. Playing never finds a channel (-1),
// and nothing ever counts as playing.
TEST(SilentSound, EveryCallSucceedsAndNothingPlays) {
    SilentSound sound;
    EXPECT_TRUE(sound.Init(11025, 4));
    const std::vector<uint8_t> wav = Wav(100);
    const int32_t sample = sound.LoadSample(wav.data(), wav.size());
    EXPECT_NE(sample, 0);
    EXPECT_EQ(sound.LoadSample(nullptr, 0), 0);
    EXPECT_EQ(sound.Play(sample), -1);
    EXPECT_FALSE(sound.IsPlaying(0));
}

struct MixerSound : ::testing::Test {
    void SetUp() override {
        // The dummy driver mixes without a device, so this runs on any machine.
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The test is skipped, not failed, when the dummy driver cannot open.
        if (!sound.Init(11025, 4))
            GTEST_SKIP() << "SDL's dummy audio driver did not open: " << SDL_GetError();
    }
    SdlSound sound;
};

// Init gave four channels, and Play takes the lowest free one. A stopped channel is free again,
// but a paused one is still busy.
TEST_F(MixerSound, PlaysOnFreeChannelsPausesAndStops) {
    const std::vector<uint8_t> wav = Wav(11025 * 5); // five seconds: still playing during the test
    const int32_t sample = sound.LoadSample(wav.data(), wav.size());
    ASSERT_NE(sample, 0);
    // A buffer that only starts like a WAV is refused with handle 0.
    EXPECT_EQ(sound.LoadSample(reinterpret_cast<const uint8_t*>("RIFFjunk"), 8), 0);

    const int32_t a = sound.Play(sample);
    const int32_t b = sound.Play(sample);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    EXPECT_TRUE(sound.IsPlaying(a));
    sound.SetVolume(a, 128);
    sound.SetPaused(a, true);
    EXPECT_TRUE(sound.IsPlaying(a)); // paused channels still count as playing
    sound.SetPaused(a, false);
    sound.Stop(a);
    EXPECT_FALSE(sound.IsPlaying(a));
    EXPECT_TRUE(sound.IsPlaying(b));
    EXPECT_EQ(sound.Play(sample), 0); // the stopped channel is free again
    sound.Stop(Sound::ALL_CHANNELS);
    EXPECT_FALSE(sound.IsPlaying(0));
    EXPECT_FALSE(sound.IsPlaying(1));

    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(sound.Play(sample), i);
    EXPECT_EQ(sound.Play(sample), -1); // all four channels busy
    // Freeing a sample stops the channels playing it, and the old handle can no longer be played.
    sound.FreeSample(sample);          // freeing stops what plays it
    EXPECT_FALSE(sound.IsPlaying(3));
    EXPECT_EQ(sound.Play(sample), -1); // no such sample any more
    // Channels outside 0–3 simply report not playing.
    EXPECT_FALSE(sound.IsPlaying(-1));
    EXPECT_FALSE(sound.IsPlaying(99));
}

TEST(OpenSound, FallsBackToSilenceWithoutADevice) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    std::unique_ptr<Sound> sound = OpenSound();
    EXPECT_TRUE(sound->Init(11025, 4));
    const std::vector<uint8_t> wav = Wav(100);
    const int32_t sample = sound->LoadSample(wav.data(), wav.size());
    EXPECT_NE(sample, 0);
    EXPECT_EQ(sound->Play(sample), -1);
    sound->Close();
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

} // namespace

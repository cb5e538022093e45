#include "tools/datapack/CogitarnSounds.h"

#include "platform/Wav.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace CogitarnSounds {

namespace {

constexpr double TWO_PI = 2 * std::numbers::pi;
// Peak level after normalising: soft, well below full scale.
constexpr double PEAK = 0.45;
// Fades at both ends, in seconds.
constexpr double FADE_IN = 0.002;
constexpr double FADE_OUT = 0.012;

// Fades, normalises and encodes as a canonical 44-byte-header PCM WAV.
std::vector<uint8_t> Encode(std::vector<double> samples, int32_t rate) {
    const size_t n = samples.size();
    const auto fadeIn = static_cast<size_t>(FADE_IN * rate);
    const auto fadeOut = static_cast<size_t>(FADE_OUT * rate);
    for (size_t i = 0; i < n; ++i) {
        double gain = 1;
        if (i < fadeIn)
            gain = static_cast<double>(i) / static_cast<double>(fadeIn);
        if (n - 1 - i < fadeOut)
            gain = std::min(gain, static_cast<double>(n - 1 - i) / static_cast<double>(fadeOut));
        samples[i] *= gain;
    }
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    const double scale = peak > 0 ? PEAK / peak : 0;

    for (double& s : samples)
        s *= scale;
    return Platform::EncodeWav(samples, rate);
}

// A soft wooden click: a short decaying mid tone with a little filtered noise for the attack.
std::vector<double> Click(int32_t rate) {
    const auto n = static_cast<size_t>(0.045 * rate);
    std::vector<double> s(n);
    uint32_t noise = 12345;
    double low = 0;
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        noise = noise * 1664525u + 1013904223u;
        const double white = static_cast<double>(noise >> 8) / (1u << 24) * 2 - 1;
        low += (white - low) * 0.25; // one-pole low-pass takes the hiss off
        s[i] = std::sin(TWO_PI * 1400 * t) * std::exp(-t * 110) + low * 0.6 * std::exp(-t * 300);
    }
    return s;
}

// The digit tick: a brief, rounder tone than the click.
std::vector<double> Tick(int32_t rate) {
    const auto n = static_cast<size_t>(0.07 * rate);
    std::vector<double> s(n);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / rate;
        s[i] = (std::sin(TWO_PI * 880 * t) + 0.3 * std::sin(TWO_PI * 1760 * t)) * std::exp(-t * 60);
    }
    return s;
}

// The win chime: a rising major arpeggio of bell-like notes that ring into each other.
std::vector<double> Chime(int32_t rate) {
    const double notes[4] = {523.25, 659.25, 783.99, 1046.5};
    const double step = 0.14;
    const auto n = static_cast<size_t>(1.3 * rate);
    std::vector<double> s(n, 0.0);
    for (int k = 0; k < 4; ++k) {
        const auto start = static_cast<size_t>(k * step * rate);
        for (size_t i = start; i < n; ++i) {
            const double t = static_cast<double>(i - start) / rate;
            const double f = notes[k];
            s[i] += (std::sin(TWO_PI * f * t) +
                     0.35 * std::sin(TWO_PI * 2.76 * f * t) * std::exp(-t * 8)) *
                    std::exp(-t * 3.2);
        }
    }
    return s;
}

} // namespace

std::vector<Sound> Synthesise(int32_t sampleRate) {
    std::vector<Sound> sounds;
    sounds.push_back({"sndClick", "click.wav", Encode(Click(sampleRate), sampleRate)});
    sounds.push_back({"sndClickNum", "digit.wav", Encode(Tick(sampleRate), sampleRate)});
    sounds.push_back({"sndWin", "win.wav", Encode(Chime(sampleRate), sampleRate)});
    return sounds;
}

} // namespace CogitarnSounds

#include "tools/datapack/TolvarinSounds.h"

#include "platform/Wav.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t SampleRate = 22050;

class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed) {}
    double Next() { // uniform in [-1, 1)
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return (state >> 8) / 8388608.0 - 1.0;
    }

private:
    uint32_t state;
};

// A two-pole resonator (a ringing band-pass) at frequency f with decay time tau.
class Resonator {
public:
    Resonator(double f, double tau) {
        const double r = std::exp(-1.0 / (tau * SampleRate));
        a1 = 2 * r * std::cos(2 * 3.14159265358979323846 * f / SampleRate);
        a2 = -r * r;
        gain = 1 - r;
    }
    double Step(double x) {
        const double y = a1 * y1 + a2 * y2 + gain * x;
        y2 = y1;
        y1 = y;
        return y;
    }

private:
    double a1, a2, gain, y1 = 0, y2 = 0;
};

// Fades in and out (no click at either end) and scales the loudest sample to peak.
void Finish(std::vector<double>& s, double fadeIn, double fadeOut, double peak) {
    const auto in = static_cast<size_t>(fadeIn * SampleRate);
    const auto out = static_cast<size_t>(fadeOut * SampleRate);
    for (size_t i = 0; i < s.size(); ++i) {
        double g = 1;
        if (i < in)
            g *= 0.5 - 0.5 * std::cos(3.14159265358979323846 * i / in);
        const size_t fromEnd = s.size() - 1 - i;
        if (fromEnd < out)
            g *= 0.5 - 0.5 * std::cos(3.14159265358979323846 * fromEnd / out);
        s[i] *= g;
    }
    double loudest = 0;
    for (double v : s)
        loudest = std::max(loudest, std::abs(v));
    if (loudest > 0)
        for (double& v : s)
            v *= peak / loudest;
}

std::vector<uint8_t> EncodeWav(const std::vector<double>& samples) {
    return Platform::EncodeWav(samples, SampleRate);
}

} // namespace

namespace TolvarinSounds {

// The ball on the lane: a low rumble of filtered noise that swells as it rolls, with the faint
// beat of the ball turning over.
std::vector<uint8_t> BallRollSound() {
    const auto n = static_cast<size_t>(2.4 * SampleRate);
    std::vector<double> s(n);
    Noise noise(0xB0111u);
    double brown = 0, low = 0;
    Resonator body(70, 0.08);
    for (size_t i = 0; i < n; ++i) {
        const double t = static_cast<double>(i) / SampleRate;
        brown = 0.995 * brown + 0.05 * noise.Next();
        low += 0.08 * (brown - low);
        const double beat = 0.8 + 0.2 * std::sin(2 * 3.14159265358979323846 * 4.5 * t);
        const double swell = 0.6 + 0.4 * std::min(1.0, t / 1.8);
        s[i] = (low * 3 + body.Step(noise.Next()) * 6) * beat * swell;
    }
    Finish(s, 0.15, 0.35, 0.5);
    return EncodeWav(s);
}

// Pins falling: each hit is a wooden knock (two ringing modes excited by a short noise burst);
// more pins give more, denser hits and a rattle of noise underneath.
std::vector<uint8_t> PinSound(int hits, double spread, double seconds, double rattle,
                              uint32_t seed) {
    const auto n = static_cast<size_t>(seconds * SampleRate);
    std::vector<double> s(n, 0.0);
    Noise noise(seed);
    for (int h = 0; h < hits; ++h) {
        const double u = (noise.Next() + 1) / 2;
        const double start = 0.01 + (h == 0 ? 0 : spread * u * u);
        const double loud = h == 0 ? 1.0 : 0.45 + 0.45 * (noise.Next() + 1) / 2;
        const double f = 850 + 450 * (noise.Next() + 1) / 2;
        Resonator low(f, 0.035 + 0.03 * (noise.Next() + 1) / 2);
        Resonator high(f * 2.71, 0.02);
        const auto first = static_cast<size_t>(start * SampleRate);
        for (size_t i = first; i < n; ++i) {
            const double dt = static_cast<double>(i - first) / SampleRate;
            const double burst = dt < 0.004 ? noise.Next() * (1 - dt / 0.004) : 0.0;
            s[i] += loud * (low.Step(burst) * 10 + high.Step(burst) * 5);
        }
    }
    if (rattle > 0) {
        Resonator band(2200, 0.004);
        for (size_t i = 0; i < n; ++i) {
            const double t = static_cast<double>(i) / SampleRate;
            const double env = rattle * std::exp(-t / (seconds * 0.3)) * std::min(1.0, t / 0.03);
            s[i] += band.Step(noise.Next()) * env * 3;
        }
    }
    Finish(s, 0.003, 0.15, 0.6);
    return EncodeWav(s);
}

} // namespace TolvarinSounds

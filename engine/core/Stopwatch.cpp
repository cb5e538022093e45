/*
 * Turns clock counter readings into whole units by dividing them by divisor, and tracks a run in
 * three fields: start, set by Start or StartFrom; stop, frozen by Stop; and pausedElapsed, which
 * holds the reading while paused. A zero in start means never started, and a zero in stop or
 * pausedElapsed means not set, so IsRunning, ElapsedUnits and Resume all branch on those zeros.
 */
#include "engine/core/Stopwatch.h"

#include <cstdio>

Stopwatch::Stopwatch(const Clock& clock)
    : Stopwatch(clock, static_cast<int32_t>(clock.PerformanceFrequency())) {}

Stopwatch::Stopwatch(const Clock& clock, int32_t divisor)
    : clock(&clock), divisor(divisor > 0 ? divisor : 1) {}

int64_t Stopwatch::Now() const {
    return static_cast<int64_t>(static_cast<uint64_t>(clock->PerformanceCounter()) /
                                static_cast<uint64_t>(divisor));
}

void Stopwatch::Start() {
    start = Now();
    stop = 0;
    pausedElapsed = 0;
}

void Stopwatch::StartFrom(uint32_t elapsedUnits) {
    start = Now() - static_cast<int64_t>(elapsedUnits);
    stop = 0;
    pausedElapsed = 0;
}

void Stopwatch::Reset() {
    start = 0;
    stop = 0;
    pausedElapsed = 0;
}

void Stopwatch::Stop() {
    if (stop == 0) {
        stop = Now();
        pausedElapsed = 0;
    }
}

void Stopwatch::Pause() {
    if (start != 0 && stop == 0)
        pausedElapsed = Now() - start;
}

void Stopwatch::Resume() {
    if (pausedElapsed != 0) {
        start = Now() - pausedElapsed;
        pausedElapsed = 0;
    }
}

int64_t Stopwatch::MillisecondsToNextChange() const {
    if (!IsRunning())
        return -1;
    const auto counter = static_cast<uint64_t>(clock->PerformanceCounter());
    const auto unit = static_cast<uint64_t>(divisor);
    const auto frequency = static_cast<uint64_t>(clock->PerformanceFrequency());
    if (frequency == 0)
        return -1;
    // This is the next multiple of unit above counter. With unit 1000, frequency 1000 and counter
    // 2300, next is 3000, and (700*1000+999)/1000 gives 700 ms.
    const uint64_t next = (counter / unit + 1) * unit;
    return static_cast<int64_t>(((next - counter) * 1000 + frequency - 1) / frequency);
}

int64_t Stopwatch::ElapsedUnits() const {
    if (pausedElapsed != 0)
        return pausedElapsed;
    // A stopped watch returns stop - start, and a watch never started returns 0 - 0 = 0.
    if (stop != 0 || start == 0)
        return stop - start;
    return Now() - start;
}

uint32_t Stopwatch::ElapsedMs() const {
    auto low = static_cast<uint32_t>(ElapsedUnits());
    return static_cast<uint32_t>(static_cast<float>(low) * 1000.0f);
}

uint32_t Stopwatch::ElapsedSeconds() const {
    return static_cast<uint32_t>(ElapsedUnits());
}

String TimeText(uint32_t ms) {
    char text[32];
    std::snprintf(text, sizeof text, "%u:%02u:%02u", ms / 3600000u, ms / 60000u % 60u,
                  ms / 1000u % 60u);
    return String::FromUtf8(text);
}

#pragma once

#include "engine/core/String.h"

#include "engine/core/Clock.h"

#include <cstdint>

// Measures elapsed time in counter readings divided by divisor. With the divisor at the counter
// frequency (the default) the unit is a whole second, so ElapsedMs moves in steps of 1000: the
// play-time displays show whole seconds and were designed around that.
class Stopwatch {
public:
    explicit Stopwatch(const Clock& clock);
    Stopwatch(const Clock& clock, int32_t divisor);

    void Start();
    // Runs on from a stored reading: start = now - elapsedUnits, as if it had been started that
    // long ago. Games restored from the settings file continue their clock this way.
    void StartFrom(uint32_t elapsedUnits);
    // Clears every field: not started, reads 0.
    void Reset();
    void Stop();
    void Pause();
    void Resume();
    [[nodiscard]] uint32_t ElapsedMs() const;
    [[nodiscard]] uint32_t ElapsedSeconds() const;

    // Milliseconds (rounded up) until the reading next changes; -1 while it stands still. A
    // program that shows the reading sleeps that long.
    [[nodiscard]] int64_t MillisecondsToNextChange() const;

    [[nodiscard]] bool IsRunning() const { return start != 0 && stop == 0 && pausedElapsed == 0; }
    [[nodiscard]] bool IsPaused() const { return pausedElapsed != 0; }

private:
    [[nodiscard]] int64_t Now() const;
    [[nodiscard]] int64_t ElapsedUnits() const;

    const Clock* clock;
    int64_t start = 0;
    int64_t stop = 0;
    int64_t pausedElapsed = 0;
    int32_t divisor = 1;
};

// Elapsed milliseconds as the screens show them: h:mm:ss, the hours unpadded (0:07:05).
String TimeText(uint32_t ms);

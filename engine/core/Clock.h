#pragma once

#include <cstdint>

// Where time comes from: a high-resolution counter with its frequency, and a millisecond tick
// count. The programs read time only through this, so tests and headless runs can drive it.
class Clock {
public:
    virtual ~Clock() = default;
    [[nodiscard]] virtual int64_t PerformanceCounter() const = 0;
    [[nodiscard]] virtual int64_t PerformanceFrequency() const = 0;
    [[nodiscard]] virtual uint32_t TickCount() const = 0;
};

// The machine's monotonic clock (std::chrono::steady_clock), counting nanoseconds.
class SteadyClock final : public Clock {
public:
    [[nodiscard]] int64_t PerformanceCounter() const override;
    [[nodiscard]] int64_t PerformanceFrequency() const override { return 1'000'000'000; }
    [[nodiscard]] uint32_t TickCount() const override;
};

// A clock that moves only when told to. Its counter runs at 1 MHz; the tick count follows it.
class ManualClock final : public Clock {
public:
    static constexpr int64_t Frequency = 1'000'000;

    [[nodiscard]] int64_t PerformanceCounter() const override { return counter; }
    [[nodiscard]] int64_t PerformanceFrequency() const override { return Frequency; }
    [[nodiscard]] uint32_t TickCount() const override {
        return static_cast<uint32_t>(counter / (Frequency / 1000));
    }

    void Set(int64_t counterValue) { counter = counterValue; }
    void AdvanceMicroseconds(int64_t us) { counter += us; }
    void AdvanceMilliseconds(int64_t ms) { counter += ms * (Frequency / 1000); }

private:
    int64_t counter = 0;
};

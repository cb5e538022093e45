#include "engine/core/Clock.h"

#include <chrono>

int64_t SteadyClock::PerformanceCounter() const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

uint32_t SteadyClock::TickCount() const {
    // Wraps after about 49.7 days, like the handheld's tick count.
    return static_cast<uint32_t>(PerformanceCounter() / 1'000'000);
}

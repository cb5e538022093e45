/*
 * Tests Stopwatch over a ManualClock. Elapsed time counts only whole seconds, pausing or stopping
 * freezes the reading, StartFrom continues from a stored number of seconds, and Reset clears it.
 * TimeText formats milliseconds as hours, minutes and seconds.
 */
#include "engine/core/Stopwatch.h"

#include <gtest/gtest.h>

namespace {

// Converts seconds into clock ticks at ManualClock::Frequency, so tests can set fractional times
// such as 10.2 s.
constexpr int64_t Seconds(double s) {
    return static_cast<int64_t>(s * ManualClock::Frequency);
}

TEST(StopwatchTest, CountsWholeSecondsAndHoldsWhilePaused) {
    ManualClock clock;
    Stopwatch watch(clock);
    clock.Set(Seconds(10.2));
    watch.Start();
    clock.Set(Seconds(13.9));
    watch.Pause();
    // The fraction is dropped at each pause. 13.9 - 10.2 = 3.7 s keeps 3000 ms, and 102.5 - 100
    // adds 2 more, giving 5000 rather than 6200.
    EXPECT_EQ(watch.ElapsedMs(), 3000u);
    clock.Set(Seconds(100));
    EXPECT_EQ(watch.ElapsedMs(), 3000u);
    watch.Resume();
    EXPECT_EQ(watch.ElapsedMs(), 3000u);
    clock.Set(Seconds(102.5));
    EXPECT_EQ(watch.ElapsedMs(), 5000u);
    EXPECT_EQ(watch.ElapsedSeconds(), 5u);
}

TEST(StopwatchTest, StopFreezesAndUnstartedReadsZero) {
    ManualClock clock;
    Stopwatch watch(clock);
    EXPECT_EQ(watch.ElapsedMs(), 0u);
    clock.Set(Seconds(1));
    watch.Start();
    clock.Set(Seconds(4));
    watch.Stop();
    clock.Set(Seconds(9));
    EXPECT_EQ(watch.ElapsedMs(), 3000u);
    watch.Stop(); // a second stop keeps the first reading
    EXPECT_EQ(watch.ElapsedMs(), 3000u);
    // Pause before any start does nothing.
    Stopwatch idle(clock);
    idle.Pause();
    EXPECT_FALSE(idle.IsPaused());
}

TEST(StopwatchTest, StartFromRunsOnFromAStoredReadingAndResetClears) {
    ManualClock clock;
    clock.Set(Seconds(500));
    Stopwatch watch(clock);
    // StartFrom(65) at 500 s reads 65 at once. At 510.5 s it reads 65 + 10 = 75 whole seconds.
    watch.StartFrom(65);
    EXPECT_EQ(watch.ElapsedSeconds(), 65u);
    clock.Set(Seconds(510.5));
    EXPECT_EQ(watch.ElapsedMs(), 75000u);
    watch.Pause();
    clock.Set(Seconds(900));
    EXPECT_EQ(watch.ElapsedSeconds(), 75u);
    watch.Reset();
    EXPECT_EQ(watch.ElapsedMs(), 0u);
    EXPECT_FALSE(watch.IsPaused());
}

} // namespace

TEST(TimeText, HoursUnpaddedMinutesAndSecondsInTwoDigits) {
    EXPECT_EQ(TimeText(0).ToUtf8(), "0:00:00");
    // 425999 ms holds 425 whole seconds, which is 7 minutes 5 seconds; the extra 999 ms is
    // dropped, not rounded.
    EXPECT_EQ(TimeText(425'999).ToUtf8(), "0:07:05");
    // Hours never wrap: a long session still reads right.
    EXPECT_EQ(TimeText(61u * 3'600'000u + 59'000u).ToUtf8(), "61:00:59");
}

// Measures the frame loop on a real window: the interval between frame starts (mean, standard
// deviation, worst) and the CPU time the process used while the loop idled between frames.
// Run under X (or Xvfb): frame_cadence [seconds] [frames-per-second] [still]

#include "engine/app/GameApp.h"
#include "engine/app/Win32RawFBDriver.h"
#include "engine/core/NumberText.h"
#include "platform/Sound.h"
#include "platform/sdl/SdlWindow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <vector>

namespace {

// Adds user and system time, summing seconds and microseconds separately. For example, 1 s 500000
// µs of user time plus 0 s 250000 µs of system time gives 1.75 s.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// An application that redraws a changing picture every frame, like an idle screen with a clock.
class CadenceApp final : public GameApp {
public:
    // The frames argument is the total number of frames after which Frame asks the loop to quit.
    // The frame rate is set in the body because frameRate is a member of the GameApp base, not of
    // this class.
    CadenceApp(const Clock& clock, Platform::Sound& sound, int32_t rate, int32_t frames, bool still)
        : GameApp(clock, sound), limit(frames), still(still) {
        frameRate = rate;
    }
    // The driver's 480 x 640 portrait size matches the window options in main. It is initialised
    // on the window given by SetWindow, so SetWindow must come first, as main does.
    bool CreateDisplay() override {
        display = std::make_unique<Win32RawFBDriver>(480, 640, ORIENT_PORTRAIT);
        return display->Init(window);
    }
    // The start time is taken before any work, so the intervals in main are measured from one
    // frame start to the next.
    bool Frame() override {
        starts.push_back(GetClock().PerformanceCounter());
        uint16_t* pixels = display->GetBuffer(0, 0);
        // This flips one pixel per frame, moving to the next index each frame and wrapping after
        // 480 x 640, so every frame differs from the last. In still mode nothing changes.
        if (!still)
            pixels[starts.size() % (480 * 640)] ^= 0xFFFF;
        // Only the Present call is timed here, and its time is added up separately from the frame
        // interval.
        const int64_t before = GetClock().PerformanceCounter();
        display->Present();
        presentNs += GetClock().PerformanceCounter() - before;
        // The loop stops after seconds times rate frames, for example 10 x 50 = 500 frames and 499
        // intervals.
        if (static_cast<int32_t>(starts.size()) >= limit)
            Quit();
        return true;
    }
    // These are raw PerformanceCounter readings. main divides their differences by 1e6 to get
    // milliseconds, which treats them as nanoseconds.
    std::vector<int64_t> starts;
    int64_t presentNs = 0;

private:
    int32_t limit;
    bool still;
};

} // namespace

int main(int argc, char** argv) {
    int32_t seconds = 10;
    int32_t rate = 50;
    // Bad arguments return 2, while a window or display failure returns 1. The "still" argument is
    // only read as the third one.
    if ((argc > 1 && !ParseWholeNumber(argv[1], 1, 3600, seconds)) ||
        (argc > 2 && !ParseWholeNumber(argv[2], 1, 1000, rate))) {
        std::fprintf(stderr, "usage: frame_cadence [seconds 1-3600] [frames-per-second 1-1000] "
                             "[still]\n");
        return 2;
    }
    // "still": every frame shows the same picture, like a screen waiting for input.
    const bool still = argc > 3 && std::string(argv[3]) == "still";
    Platform::WindowOptions options;
    options.title = "Cadence";
    options.width = 480;
    options.height = 640;
    options.scale = 2;
    std::string error;
    auto window = Platform::SdlWindow::Create(options, error);
    if (!window) {
        std::fprintf(stderr, "frame_cadence: %s\n", error.c_str());
        return 1;
    }
    SteadyClock clock;
    Platform::SilentSound sound;
    CadenceApp app(clock, sound, rate, seconds * rate, still);
    app.SetWindow(window.get());
    if (!app.CreateDisplay())
        return 1;
    // CPU and wall time bracket only Run, so creating the window and display is left out of the
    // percentage.
    const double cpuBefore = CpuSeconds();
    const int64_t wallBefore = clock.PerformanceCounter();
    app.Run();
    const double cpu = CpuSeconds() - cpuBefore;
    const double wall = static_cast<double>(clock.PerformanceCounter() - wallBefore) / 1e9;
    std::vector<double> intervals;
    double sum = 0;
    double sumSquares = 0;
    double worst = 0;
    // There is one interval fewer than there are frame starts.
    const size_t n = app.starts.size() - 1;
    for (size_t i = 1; i < app.starts.size(); ++i) {
        const double ms = static_cast<double>(app.starts[i] - app.starts[i - 1]) / 1e6;
        intervals.push_back(ms);
        sum += ms;
        sumSquares += ms * ms;
        worst = std::max(worst, ms);
    }
    const double mean = sum / static_cast<double>(n);
    std::sort(intervals.begin(), intervals.end());
    // The median and p99 are read from the sorted intervals by index. With 499 intervals the
    // median is index 249 and p99 is index 499 * 99 / 100 = 494.
    const double median = intervals[intervals.size() / 2];
    const double p99 = intervals[intervals.size() * 99 / 100];
    // The variance is taken as the mean of squares minus the squared mean. Rounding can push that
    // slightly below zero, so it is clamped at 0 before the square root.
    const double sd = std::sqrt(std::max(0.0, sumSquares / static_cast<double>(n) - mean * mean));
    // The frame rate is 1000 divided by the mean interval in ms. The present time is averaged over
    // all frame starts. The CPU figure is CPU seconds as a share of wall seconds, where 100 %
    // means one full core.
    std::printf("driver %s, %d frames/s target, %zu intervals: mean %.3f ms, median %.3f ms, p99 "
                "%.3f ms, sd %.3f ms, "
                "max %.3f ms; "
                "%.2f frames/s; present %.2f ms; CPU %.1f %% of one core over %.1f s\n",
                Platform::SdlWindow::VideoDriver(), rate, n, mean, median, p99, sd, worst,
                1000.0 / mean,
                static_cast<double>(app.presentNs) / 1e6 / static_cast<double>(app.starts.size()),
                100.0 * cpu / wall, wall);
    app.DestroyDisplay();
    return 0;
}

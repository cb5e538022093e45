/*
 * Implements the headless window's waits: posted messages are the only input, and time passes by
 * setting the manual clock instead of sleeping.
 */
#include "platform/Window.h"

namespace Platform {

OffscreenWindow::OffscreenWindow(int32_t width, int32_t height, ManualClock* clock)
    : OffscreenWindow(std::make_unique<MemoryScreen>(width, height), clock) {}

OffscreenWindow::OffscreenWindow(std::unique_ptr<MemoryScreen> s, ManualClock* clock)
    : screen(std::move(s)), manualClock(clock) {}

bool OffscreenWindow::PeekMessage(Message& out) {
    return TakePosted(out);
}

bool OffscreenWindow::WaitMessage(Message& out, const Clock&, int64_t deadline) {
    RunIdleService();
    if (TakePosted(out))
        return true;
    if (deadline < 0) {
        out = {MSG_QUIT, 0, 0};
        return true;
    }
    // The clock only moves forward; returning false tells the caller that its deadline has come.
    if (manualClock != nullptr && manualClock->PerformanceCounter() < deadline)
        manualClock->Set(deadline);
    return false;
}

} // namespace Platform

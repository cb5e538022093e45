#pragma once

#include "engine/core/Clock.h"
#include "platform/Message.h"
#include "platform/Screen.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>

namespace Platform {

// The program's one window: its message queue and the screen it shows. Messages come from the
// desktop (pointer, keys, focus, close) and from the program itself (PostMessage, PostQuit), in
// the order they were queued; the program's own messages go first.
class Window {
public:
    virtual ~Window() = default;

    [[nodiscard]] virtual Screen& GetScreen() = 0;

    // Takes the next message if one is waiting.
    [[nodiscard]] virtual bool PeekMessage(Message& out) = 0;
    // Waits until a message arrives (returned) or the clock reaches deadline (false). A negative
    // deadline waits for a message without limit.
    [[nodiscard]] virtual bool WaitMessage(Message& out, const Clock& clock, int64_t deadline) = 0;

    // Queues a message for the program itself (scripts use this to feed input).
    void PostMessage(const Message& message) { posted.push_back(message); }
    void PostQuit(uint32_t exitCode) { PostMessage({MSG_QUIT, exitCode, 0}); }

    // Closes the desktop window; the queue stays usable.
    virtual void Destroy() = 0;
    // Brings the window to the front, restoring it when minimised.
    virtual void Raise() = 0;
    virtual void ToggleFullscreen() = 0;
    // Whether waiting for a message really waits. A window without a desktop moves its clock
    // instead, so a program that slept there would skip frames its headless run counts on.
    [[nodiscard]] virtual bool SleepsWhenIdle() const { return false; }

    // Called while the program waits for messages, at least every few hundred milliseconds, so
    // that a background duty (answering a second instance) is served even when no frames run.
    void SetIdleService(std::function<void()> service) { idleService = std::move(service); }

protected:
    [[nodiscard]] bool TakePosted(Message& out) {
        if (posted.empty())
            return false;
        out = posted.front();
        posted.pop_front();
        return true;
    }
    void RunIdleService() {
        if (idleService)
            idleService();
    }

private:
    std::deque<Message> posted;
    std::function<void()> idleService;
};

// A window without a desktop: the messages are only those posted to it, and its screen is a
// MemoryScreen. Waiting for a deadline moves a ManualClock forward to it (time passes instantly),
// so a headless run is deterministic and never sleeps. Waiting without a deadline on an empty
// queue would never end; it delivers a quit message instead.
class OffscreenWindow final : public Window {
public:
    // clock may be null when no wait with a deadline is made (tests that only dispatch).
    OffscreenWindow(int32_t width, int32_t height, ManualClock* clock);
    OffscreenWindow(std::unique_ptr<MemoryScreen> screen, ManualClock* clock);

    [[nodiscard]] Screen& GetScreen() override { return *screen; }
    [[nodiscard]] MemoryScreen& GetMemoryScreen() { return *screen; }
    [[nodiscard]] bool PeekMessage(Message& out) override;
    [[nodiscard]] bool WaitMessage(Message& out, const Clock& clock, int64_t deadline) override;
    void Destroy() override { destroyed = true; }
    void Raise() override { ++raiseCount; }
    void ToggleFullscreen() override {}

    [[nodiscard]] bool IsDestroyed() const { return destroyed; }
    [[nodiscard]] int32_t RaiseCount() const { return raiseCount; }

private:
    std::unique_ptr<MemoryScreen> screen;
    ManualClock* manualClock;
    bool destroyed = false;
    int32_t raiseCount = 0;
};

} // namespace Platform

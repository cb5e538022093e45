#pragma once

#include "platform/link/LinkStack.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace Platform {

// An owned socket descriptor.
class Fd {
public:
    Fd() = default;
    explicit Fd(int fd) : fd(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd(Fd&& other) noexcept : fd(other.fd) { other.fd = -1; }
    Fd& operator=(Fd&& other) noexcept;
    ~Fd() { Reset(); }
    void Reset();
    [[nodiscard]] int Get() const { return fd; }
    [[nodiscard]] bool Valid() const { return fd >= 0; }

private:
    int fd = -1;
};

// A doorbell for a thread that sleeps in poll: Ring never blocks, and the sleeper wakes at once.
// Stopping a link's threads through it takes microseconds, so the game thread that stops them
// never waits on the network.
class WakeFd {
public:
    WakeFd();
    void Ring() const;
    // Empties the doorbell after a wake-up.
    void Drain() const;
    [[nodiscard]] int Get() const { return fd.Get(); }

private:
    Fd fd;
};

// Whether fd has something to read (or has ended) within ms milliseconds, or wake rang.
bool WaitReadable(int fd, int ms, const WakeFd& wake);

// The one open channel of a link stack, whatever carries it (a TCP stream or an L2CAP packet
// socket). A thread of its own finishes an outgoing connect, reports the opening, hands every
// received piece to the listener and sends what Write queued; the socket is non-blocking, so
// the caller of Write never waits for the peer. A peer that takes none of our bytes for
// StallLimit, or lets more than QueueLimit bytes pile up, has stopped reading: the channel ends
// and the loss is reported as if the peer had gone.
class SocketChannel {
public:
    static constexpr size_t QueueLimit = 64 * 1024;
    static constexpr std::chrono::milliseconds StallLimit{10000};
    // How long a closing channel keeps trying to deliver what was queued before it.
    static constexpr std::chrono::milliseconds LingerLimit{1000};
    static constexpr std::chrono::milliseconds ConnectLimit{10000};

    // maxWrite: the largest piece one send may carry (an L2CAP MTU), 0 for a byte stream.
    explicit SocketChannel(size_t maxWrite) : maxWrite(maxWrite) {}
    ~SocketChannel() { Stop(); }
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    // Takes the socket (connecting: a non-blocking connect in progress) and starts the thread.
    void Start(Fd socket, bool connecting, LinkListener& listener);
    // Ends the thread and closes the socket at once; nothing is reported.
    void Stop();
    // Ends the channel without waiting: the thread delivers what is queued (for at most
    // LingerLimit), then closes the socket. Nothing is reported.
    void Close();
    // Queues bytes for the thread to send; false when there is no open channel or the queue is
    // full (the channel then ends as lost).
    [[nodiscard]] bool Write(const uint8_t* data, size_t length);
    // A channel is running (connecting or open).
    [[nodiscard]] bool Busy() const { return busy; }

private:
    using Clock = std::chrono::steady_clock;
    enum class Step {
        Go,
        Lost,
        Done
    };

    void Run(bool connecting, LinkListener& listener);
    // Finishes an outgoing connect; false when it failed or was stopped.
    bool FinishConnect(int fd);
    Step Receive(int fd, LinkListener& listener);
    // Sends what the queue holds as far as the socket takes it.
    Step Send(int fd);
    void Closed(bool report, LinkListener& listener);

    size_t maxWrite;
    std::thread thread;
    WakeFd wake;
    std::atomic<bool> stop{false};
    std::atomic<bool> closing{false};
    std::atomic<bool> busy{false};
    std::mutex mutex;
    Fd socket;
    bool open = false;
    bool overflow = false;
    // Bytes queued by Write and not yet taken by the socket, from queueStart on.
    std::vector<uint8_t> queue;
    size_t queueStart = 0;
    // When the socket last took bytes (or the queue last became non-empty).
    Clock::time_point lastProgress{};
};

} // namespace Platform

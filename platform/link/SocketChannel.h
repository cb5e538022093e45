#pragma once

#include "platform/link/LinkStack.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <thread>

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

// Whether fd has something to read (or has ended) within ms milliseconds.
bool WaitReadable(int fd, int ms);

// The one open channel of a link stack, whatever carries it (a TCP stream or an L2CAP packet
// socket): a thread that finishes an outgoing connect, reports the opening, and hands every
// received piece to the listener until the peer goes; and the sending side.
class SocketChannel {
public:
    // maxWrite: the largest piece one send may carry (an L2CAP MTU), 0 for a byte stream.
    explicit SocketChannel(size_t maxWrite) : maxWrite(maxWrite) {}
    ~SocketChannel() { Stop(); }
    SocketChannel(const SocketChannel&) = delete;
    SocketChannel& operator=(const SocketChannel&) = delete;

    // Takes the socket (connecting: a non-blocking connect in progress) and starts the thread.
    void Start(Fd socket, bool connecting, LinkListener& listener);
    // Ends the thread and closes the socket; nothing is reported.
    void Stop();
    [[nodiscard]] bool Write(const uint8_t* data, size_t length);
    // A channel is running (connecting or open).
    [[nodiscard]] bool Busy() const { return busy; }

private:
    void Run(bool connecting, LinkListener& listener);
    void Closed(bool report, LinkListener& listener);
    bool SendAll(const uint8_t* data, size_t length);

    size_t maxWrite;
    std::thread thread;
    std::atomic<bool> stop{false};
    std::atomic<bool> busy{false};
    std::mutex mutex;
    Fd socket;
    bool open = false;
};

} // namespace Platform

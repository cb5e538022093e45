#include "platform/link/SocketChannel.h"

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

constexpr int POLL_MS = 50;
constexpr int CONNECT_TIMEOUT_MS = 10000;

} // namespace

Fd& Fd::operator=(Fd&& other) noexcept {
    if (this != &other) {
        Reset();
        fd = other.fd;
        other.fd = -1;
    }
    return *this;
}

void Fd::Reset() {
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool WaitReadable(int fd, int ms) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0 && (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void SocketChannel::Start(Fd newSocket, bool connecting, LinkListener& listener) {
    Stop();
    {
        std::lock_guard lock(mutex);
        socket = std::move(newSocket);
        open = false;
    }
    stop = false;
    busy = true;
    thread = std::thread([this, connecting, &listener] { Run(connecting, listener); });
}

void SocketChannel::Stop() {
    stop = true;
    if (thread.joinable())
        thread.join();
    std::lock_guard lock(mutex);
    socket.Reset();
    open = false;
    busy = false;
}

void SocketChannel::Run(bool connecting, LinkListener& listener) {
    const int fd = socket.Get();
    if (connecting) {
        pollfd p{fd, POLLOUT, 0};
        int waited = 0;
        int ready = 0;
        while (!stop && waited < CONNECT_TIMEOUT_MS && (ready = ::poll(&p, 1, POLL_MS)) == 0)
            waited += POLL_MS;
        if (stop)
            return Closed(false, listener);
        int error = 0;
        socklen_t length = sizeof error;
        if (ready <= 0 || ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 ||
            error != 0)
            return Closed(true, listener);
    }
    {
        std::lock_guard lock(mutex);
        open = true;
    }
    listener.OnConnected();
    uint8_t buffer[2048];
    while (!stop) {
        if (!WaitReadable(fd, POLL_MS))
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            listener.OnDataReceived(buffer, static_cast<size_t>(n));
            continue;
        }
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        return Closed(true, listener);
    }
    Closed(false, listener);
}

// The channel has ended; the peer's end or a failure is reported, our own Stop is not.
void SocketChannel::Closed(bool report, LinkListener& listener) {
    {
        std::lock_guard lock(mutex);
        open = false;
        if (socket.Valid())
            (void)::shutdown(socket.Get(), SHUT_RDWR);
    }
    busy = false;
    if (report)
        listener.OnRemoteDisconnected();
}

bool SocketChannel::Write(const uint8_t* data, size_t length) {
    std::lock_guard lock(mutex);
    if (!socket.Valid() || !open)
        return false;
    if (maxWrite == 0)
        return SendAll(data, length);
    for (size_t at = 0; at < length; at += maxWrite) {
        if (!SendAll(data + at, std::min(maxWrite, length - at)))
            return false;
    }
    return true;
}

bool SocketChannel::SendAll(const uint8_t* data, size_t length) {
    size_t sent = 0;
    while (sent < length) {
        const ssize_t n = ::send(socket.Get(), data + sent, length - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EAGAIN) {
            pollfd p{socket.Get(), POLLOUT, 0};
            if (::poll(&p, 1, 1000) <= 0)
                return false;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        return false;
    }
    return true;
}

} // namespace Platform

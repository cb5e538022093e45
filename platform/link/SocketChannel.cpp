/*
 * Owns descriptors, wakes sleeping threads through an eventfd, and runs one TCP channel on its own
 * thread. Start hands a socket to a new thread running Run, which finishes a pending connect, then
 * polls the socket and the wake descriptor, passing received bytes to the listener and sending
 * what Write queued. The queue, the open flag and lastProgress are shared with the game's thread
 * under mutex. Write, Close and Stop ring the wake descriptor so the thread notices promptly. The
 * thread ends through Closed on loss, overflow, a stall, a drained or timed-out close, or Stop.
 */
#include "platform/link/SocketChannel.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Platform {

namespace {

// The longest the thread sleeps before it looks at its deadlines again.
constexpr int TICK_MS = 100;
// Received pieces handed on per wake-up before the thread looks at its queue again.
constexpr int READS_PER_WAKE = 16;

} // namespace

// Self-assignment is skipped, since Reset would close the descriptor to be kept; other is left at
// -1 so it closes nothing.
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

// The counter starts at 0; non-blocking, so Drain on an empty counter returns at once.
WakeFd::WakeFd() : fd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

// Adding 1 makes the eventfd readable, which ends any poll watching it.
void WakeFd::Ring() const {
    const uint64_t one = 1;
    // A full counter still wakes the sleeper; nothing else can go wrong that matters here.
    (void)!::write(fd.Get(), &one, sizeof one);
}

// One read returns the whole count and resets it to zero.
void WakeFd::Drain() const {
    uint64_t count = 0;
    (void)!::read(fd.Get(), &count, sizeof count);
}

// ru_nvcsw counts this thread's voluntary context switches; 0 when getrusage fails.
uint64_t ThreadWaitCount() {
    rusage usage{};
    if (::getrusage(RUSAGE_THREAD, &usage) != 0)
        return 0;
    return static_cast<uint64_t>(usage.ru_nvcsw);
}

// false on timeout, on a poll error, or when only the wake descriptor fired; hang-up and error on
// fd count as readable so the caller's read sees them.
bool WaitReadable(int fd, int ms, const WakeFd& wake) {
    pollfd p[2] = {{fd, POLLIN, 0}, {wake.Get(), POLLIN, 0}};
    if (::poll(p, 2, ms) <= 0)
        return false;
    if (p[1].revents != 0)
        wake.Drain();
    return (p[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

void SocketChannel::Start(Fd newSocket, bool connecting, LinkListener& listener) {
    // Stop joins any earlier thread first, so two threads do not share the channel's state.
    Stop();
    {
        std::lock_guard lock(mutex);
        socket = std::move(newSocket);
        open = false;
        overflow = false;
        queue.clear();
        queueStart = 0;
    }
    stop = false;
    closing = false;
    // busy is set before the thread starts, so Busy() reports the channel taken at once.
    busy = true;
    // The listener is held by reference for the thread's whole life.
    thread = std::thread([this, connecting, &listener] { Run(connecting, listener); });
}

void SocketChannel::Stop() {
    stop = true;
    // Ringing ends the thread's poll so the join is prompt.
    wake.Ring();
    if (thread.joinable())
        thread.join();
    std::lock_guard lock(mutex);
    // The descriptor is closed here or by the next Start; Closed only shuts it down.
    socket.Reset();
    open = false;
    busy = false;
    queue.clear();
    queueStart = 0;
}

void SocketChannel::Close() {
    {
        std::lock_guard lock(mutex);
        // Nothing more is taken; what is queued still goes out.
        open = false;
    }
    // closing makes Run send what is queued and end without a report, within LingerLimit; Close
    // does not join the thread.
    closing = true;
    wake.Ring();
}

bool SocketChannel::FinishConnect(int fd) {
    // Gives up at ConnectLimit, or on Stop or Close.
    const auto deadline = Clock::now() + ConnectLimit;
    for (;;) {
        if (stop || closing || Clock::now() >= deadline)
            return false;
        pollfd p[2] = {{fd, POLLOUT, 0}, {wake.Get(), POLLIN, 0}};
        const int ready = ::poll(p, 2, TICK_MS);
        if (ready < 0 && errno != EINTR)
            return false;
        if (p[1].revents != 0)
            wake.Drain();
        // Any event on a connecting socket means the attempt has ended; SO_ERROR below tells
        // whether it succeeded.
        if (ready > 0 && p[0].revents != 0)
            break;
    }
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

SocketChannel::Step SocketChannel::Receive(int fd, LinkListener& listener) {
    uint8_t buffer[2048];
    // At most 16 reads of 2048 bytes, 32768 bytes per wake-up, so queued sends get their turn.
    for (int i = 0; i < READS_PER_WAKE; ++i) {
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n > 0) {
            // Bytes arriving after Close are read and dropped.
            if (!closing)
                listener.OnDataReceived(buffer, static_cast<size_t>(n));
            continue;
        }
        // recv returning 0 means the peer closed; that and any other error end the channel.
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return Step::Go;
        return Step::Lost;
    }
    return Step::Go;
}

SocketChannel::Step SocketChannel::Send(int fd) {
    // The bytes are copied out and sent without the lock, so that a Write of the game's thread
    // never waits for a send.
    uint8_t piece[4096];
    for (;;) {
        size_t length = 0;
        {
            std::lock_guard lock(mutex);
            length = std::min(queue.size() - queueStart, sizeof piece);
            // maxWrite, when not 0, caps each send further.
            if (maxWrite != 0)
                length = std::min(length, maxWrite);
            std::memcpy(piece, queue.data() + queueStart, length);
        }
        if (length == 0)
            return Step::Go;
        const ssize_t n = ::send(fd, piece, length, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return Step::Go;
        if (n <= 0)
            return Step::Lost;
        std::lock_guard lock(mutex);
        // A Stop or Close may have emptied the queue meanwhile.
        if (queue.size() - queueStart < static_cast<size_t>(n))
            return Step::Go;
        // A partial send advances queueStart by what went out: 6000 queued bytes leave as 4096
        // then 1904, and the queue is then emptied.
        queueStart += static_cast<size_t>(n);
        // Progress restarts the stall timer that Run checks against StallLimit.
        lastProgress = Clock::now();
        if (queueStart == queue.size()) {
            queue.clear();
            queueStart = 0;
        }
    }
}

void SocketChannel::Run(bool connecting, LinkListener& listener) {
    // The socket is not replaced while this thread runs, since Start and Stop join it first.
    const int fd = socket.Get();
    // A failed connect is reported only when neither Stop nor Close asked for the end.
    if (connecting && !FinishConnect(fd))
        return Closed(!stop && !closing, listener);
    {
        std::lock_guard lock(mutex);
        // A Close before the connection opened leaves it closed.
        open = !closing;
        lastProgress = Clock::now();
    }
    if (!closing)
        listener.OnConnected();
    const auto lingerEnd = [] { return Clock::now() + LingerLimit; };
    Clock::time_point closeDeadline = Clock::time_point::max();
    while (!stop) {
        bool pending = false;
        bool lost = false;
        {
            std::lock_guard lock(mutex);
            pending = queueStart < queue.size();
            // The channel is lost when Write overflowed or queued bytes made no progress for
            // StallLimit.
            lost = overflow || (pending && Clock::now() - lastProgress > StallLimit);
        }
        if (lost)
            return Closed(!closing, listener);
        // While closing, the queue gets until LingerLimit, counted from the first pass that sees
        // closing, to drain.
        if (closing) {
            if (closeDeadline == Clock::time_point::max())
                closeDeadline = lingerEnd();
            if (!pending || Clock::now() >= closeDeadline)
                return Closed(false, listener);
        }
        // POLLOUT is asked only when bytes wait, so an idle writable socket does not wake the
        // thread; reading stops once closing.
        const short events = static_cast<short>((closing ? 0 : POLLIN) | (pending ? POLLOUT : 0));
        pollfd p[2] = {{fd, events, 0}, {wake.Get(), POLLIN, 0}};
        const int ready = ::poll(p, 2, TICK_MS);
        if (ready < 0 && errno != EINTR)
            return Closed(!closing, listener);
        if (ready <= 0)
            continue;
        if (p[1].revents != 0)
            wake.Drain();
        if (stop)
            break;
        const short got = p[0].revents;
        // A hang-up or error also goes through Receive, whose recv then reports the loss.
        if ((got & (POLLIN | POLLHUP | POLLERR)) != 0 && !closing &&
            Receive(fd, listener) == Step::Lost)
            return Closed(true, listener);
        // While closing, a hang-up ends the channel without a report.
        if ((got & (POLLHUP | POLLERR)) != 0 && closing)
            return Closed(false, listener);
        if ((got & POLLOUT) != 0 && Send(fd) == Step::Lost)
            return Closed(!closing, listener);
    }
    // Reached only through Stop, which is not reported.
    Closed(false, listener);
}

// The channel has ended; the peer's end or a failure is reported, our own Stop or Close is not.
void SocketChannel::Closed(bool report, LinkListener& listener) {
    {
        std::lock_guard lock(mutex);
        open = false;
        queue.clear();
        queueStart = 0;
        // shutdown ends both directions but keeps the descriptor, which Stop or the next Start
        // closes.
        if (socket.Valid())
            (void)::shutdown(socket.Get(), SHUT_RDWR);
    }
    // busy is cleared after the queue is emptied, so a new client can then be taken.
    busy = false;
    if (report)
        listener.OnRemoteDisconnected();
}

bool SocketChannel::Write(const uint8_t* data, size_t length) {
    std::lock_guard lock(mutex);
    // open is false before the connection opens and after Close, so such writes are refused.
    if (!socket.Valid() || !open || overflow)
        return false;
    const size_t queued = queue.size() - queueStart;
    // min keeps the subtraction from wrapping; with QueueLimit bytes queued the room is 0 and any
    // nonzero write overflows.
    if (length > QueueLimit - std::min(queued, QueueLimit)) {
        // The peer has let this much pile up: it has stopped reading.
        overflow = true;
        // The ring lets the thread see the overflow and end the channel, reporting the loss.
        wake.Ring();
        return false;
    }
    // With an empty queue the stall timer starts from this write, not from older progress.
    if (queued == 0)
        lastProgress = Clock::now();
    queue.insert(queue.end(), data, data + length);
    wake.Ring();
    return true;
}

} // namespace Platform

/*
 * Implements the one-copy-per-user lock with flock on a lock file and a Unix stream socket beside
 * it. Acquire builds both paths, then either takes the lock and starts listening, or finds it
 * held, connects to the holder, sends one request byte and waits up to three seconds for one
 * answer byte. The holder drains queued connections in Poll, answering only callers with its own
 * user id. Release runs before each Acquire and on destruction.
 */
#include "platform/InstanceLock.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace Platform {

namespace {

// How long a second copy waits for the holder's answer; the holder answers once per frame.
constexpr int AnswerTimeoutMs = 3000;
// The whole exchange is these two bytes: one request from the caller and one answer from the
// holder.
constexpr char RaiseRequest = 'R';
constexpr char RaiseAnswer = 'A';

// Refuses a path that would not fit sun_path together with its terminating NUL; the memset leaves
// every byte after it zero.
bool FillAddress(const std::string& path, sockaddr_un& address) {
    std::memset(&address, 0, sizeof address);
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Waits until fd is readable or the time is up.
bool WaitReadable(int fd, int timeoutMs) {
    pollfd p{fd, POLLIN, 0};
    for (;;) {
        // An EINTR restarts the wait with the full timeout; any other error or a timeout gives
        // false.
        const int r = ::poll(&p, 1, timeoutMs);
        if (r < 0 && errno == EINTR)
            continue;
        return r > 0;
    }
}

} // namespace

InstanceLock::~InstanceLock() {
    Release();
}

std::string InstanceLock::DefaultFolder() {
    // Only an absolute path is accepted; an unset or relative value gives an empty string, and
    // Acquire falls back to the temporary folder.
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime != nullptr && runtime[0] == '/')
        return runtime;
    return {};
}

InstanceLock::Result InstanceLock::Acquire(const std::string& name, const std::string& folder) {
    Release();
    raiseAnswered = false;
    std::string base = folder.empty() ? DefaultFolder() : folder;
    if (base.empty()) {
        const char* tmp = std::getenv("TMPDIR");
        base = (tmp != nullptr && tmp[0] == '/') ? tmp : "/tmp";
        // The shared temporary folder gets the user id in the names so different users never
        // collide: name "app" with uid 1000 gives /tmp/app-1000.lock and /tmp/app-1000.sock.
        base += "/" + name + "-" + std::to_string(::getuid());
    } else {
        base += "/" + name;
    }
    lockPath = base + ".lock";
    socketPath = base + ".sock";

    // O_NOFOLLOW makes open fail when the last path component is a symbolic link; a new file is
    // created readable and writable by its owner only.
    lockFd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lockFd < 0)
        return Result::Failed;
    // With LOCK_NB a held lock fails at once with EWOULDBLOCK, which means another copy; any other
    // error is Failed.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lockFd);
        lockFd = -1;
        if (!taken)
            return Result::Failed;
        raiseAnswered = AskHolderToRaise();
        return Result::OtherRunning;
    }
    // Without the socket the program still runs alone; it just cannot be called to the front.
    (void)Listen();
    return Result::Acquired;
}

bool InstanceLock::Listen() {
    sockaddr_un address;
    if (!FillAddress(socketPath, address))
        return false;
    // A socket left by a copy that crashed; removing it is safe while we hold the lock.
    ::unlink(socketPath.c_str());
    listenFd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (listenFd < 0)
        return false;
    // A umask of 077 makes bind create the socket file for its owner only; the old mask is
    // restored right after.
    const mode_t oldMask = ::umask(077);
    const int bound = ::bind(listenFd, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    ::umask(oldMask);
    if (bound != 0 || ::listen(listenFd, 4) != 0) {
        ::close(listenFd);
        listenFd = -1;
        return false;
    }
    return true;
}

bool InstanceLock::AskHolderToRaise() {
    sockaddr_un address;
    if (!FillAddress(socketPath, address))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    bool answered = false;
    // MSG_NOSIGNAL turns a holder that has already closed into a failed send instead of a SIGPIPE.
    if (::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        ::send(fd, &RaiseRequest, 1, MSG_NOSIGNAL) == 1 && WaitReadable(fd, AnswerTimeoutMs)) {
        char answer = 0;
        answered = ::recv(fd, &answer, 1, 0) == 1 && answer == RaiseAnswer;
    }
    ::close(fd);
    return answered;
}

int32_t InstanceLock::Poll() {
    if (listenFd < 0)
        return 0;
    int32_t requests = 0;
    for (;;) {
        // The listening socket is non-blocking, so accept4 fails once the queue is empty and ends
        // the loop; each accepted connection gets at most 200 ms to send its byte.
        const int fd = ::accept4(listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            break;
        // Only our own user may call the window to the front.
        ucred peer{};
        socklen_t size = sizeof peer;
        char request = 0;
        if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 &&
            peer.uid == ::getuid() && WaitReadable(fd, 200) && ::recv(fd, &request, 1, 0) == 1 &&
            request == RaiseRequest) {
            // Only a request from the same user that sends exactly the request byte is counted and
            // answered; anything else is closed silently.
            ++requests;
            (void)::send(fd, &RaiseAnswer, 1, MSG_NOSIGNAL);
        }
        ::close(fd);
    }
    return requests;
}

void InstanceLock::Release() {
    // The socket file is removed only by the copy that listened, so a copy that found the lock
    // taken never removes the holder's socket.
    if (listenFd >= 0) {
        ::close(listenFd);
        listenFd = -1;
        ::unlink(socketPath.c_str());
    }
    if (lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
}

} // namespace Platform

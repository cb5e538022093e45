#pragma once

#include <cstdint>
#include <string>

namespace Platform {

// Keeps a program to one running copy per user. The first copy holds an exclusive lock on
// "<name>.lock" and listens on the local socket "<name>.sock" beside it; a later copy finds the
// lock taken, asks the holder through the socket to bring its window to the front, and gives up.
// The lock dies with its process, so a crashed copy never blocks the next start.
class InstanceLock {
public:
    enum class Result {
        Acquired,     // this process is the one running copy
        OtherRunning, // another copy holds the lock (and was asked to come to the front)
        Failed,       // the lock file cannot be made
    };

    InstanceLock() = default;
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;
    ~InstanceLock();

    // folder empty: $XDG_RUNTIME_DIR, or the temporary folder with the user id in the names.
    [[nodiscard]] Result Acquire(const std::string& name, const std::string& folder = {});
    // After OtherRunning: whether the holder confirmed the request to come to the front.
    [[nodiscard]] bool RaiseAnswered() const { return raiseAnswered; }
    // Holder only: answers waiting requests without blocking; returns how many there were.
    int32_t Poll();

    [[nodiscard]] const std::string& LockPath() const { return lockPath; }
    [[nodiscard]] const std::string& SocketPath() const { return socketPath; }

    // The folder used when none is given.
    [[nodiscard]] static std::string DefaultFolder();

private:
    void Release();
    bool Listen();
    bool AskHolderToRaise();

    int lockFd = -1;
    int listenFd = -1;
    bool raiseAnswered = false;
    std::string lockPath;
    std::string socketPath;
};

} // namespace Platform

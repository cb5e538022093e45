#pragma once

// A disk that is running out of room: the operating system's files, except that writes stop
// with a failure once a budget of bytes is spent, as on a full disk (a short write first, then
// none). Renames, deletions and reads still work, as they do on a full disk.

#include "platform/files/FileBackend.h"

#include <algorithm>
#include <cstdint>

namespace TestSupport {

class DyingFiles final : public Platform::FileBackend {
public:
    explicit DyingFiles(int64_t bytesLeft) : left(bytesLeft) {}

    void SetBytesLeft(int64_t bytes) { left = bytes; }
    [[nodiscard]] int64_t FailedWrites() const { return failedWrites; }

    Handle Open(const std::string& path, Access access, Creation creation) override {
        return real.Open(path, access, creation);
    }
    int64_t Read(Handle handle, void* buffer, int64_t count) override {
        return real.Read(handle, buffer, count);
    }
    int64_t Write(Handle handle, const void* buffer, int64_t count) override {
        const int64_t room = std::min(left, count);
        if (room <= 0) {
            ++failedWrites;
            return -1;
        }
        const int64_t written = real.Write(handle, buffer, room);
        if (written > 0)
            left -= written;
        if (written < count)
            ++failedWrites;
        return written;
    }
    int64_t Seek(Handle handle, int64_t offset, int whence) override {
        return real.Seek(handle, offset, whence);
    }
    int64_t Size(Handle handle) override { return real.Size(handle); }
    bool Flush(Handle handle) override { return real.Flush(handle); }
    bool Close(Handle handle) override { return real.Close(handle); }
    bool Delete(const std::string& path) override { return real.Delete(path); }
    bool Rename(const std::string& from, const std::string& to) override {
        return real.Rename(from, to);
    }
    bool MakeFolder(const std::string& path) override { return real.MakeFolder(path); }
    bool Enumerate(const std::string& folder, std::vector<DirEntry>& entries) override {
        return real.Enumerate(folder, entries);
    }
    bool LastWriteTime(const std::string& path, int64_t& time) override {
        return real.LastWriteTime(path, time);
    }
    bool IsLink(const std::string& path) override { return real.IsLink(path); }
    std::string ExecutablePath() override { return real.ExecutablePath(); }

private:
    Platform::FileBackend& real = Platform::SystemFiles();
    int64_t left;
    int64_t failedWrites = 0;
};

} // namespace TestSupport

/*
 * Declares the POSIX implementation of the FileBackend interface. It covers handle operations
 * (open, read, write, seek, size, flush, close) and path operations (delete, rename, plain and
 * private folder creation, a writability test on a folder, folder listing, last write time, link
 * test), plus the path of the running executable.
 */
#pragma once

#include "platform/files/FileBackend.h"

namespace Platform {

// The file backend over POSIX calls. Handles are file descriptors.
class PosixFiles : public FileBackend {
public:
    Handle Open(const std::string& path, Access access, Creation creation) override;
    int64_t Read(Handle handle, void* buffer, int64_t count) override;
    int64_t Write(Handle handle, const void* buffer, int64_t count) override;
    int64_t Seek(Handle handle, int64_t offset, int whence) override;
    int64_t Size(Handle handle) override;
    bool Flush(Handle handle) override;
    bool Close(Handle handle) override;
    bool Delete(const std::string& path) override;
    bool Rename(const std::string& from, const std::string& to) override;
    bool MakeFolder(const std::string& path) override;
    bool MakePrivateFolder(const std::string& path) override;
    bool CanWriteIn(const std::string& folder) override;
    bool Enumerate(const std::string& folder, std::vector<DirEntry>& entries) override;
    bool LastWriteTime(const std::string& path, int64_t& time) override;
    bool IsLink(const std::string& path) override;
    std::string ExecutablePath() override;
};

} // namespace Platform

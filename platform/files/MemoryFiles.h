#pragma once

#include "platform/files/FileBackend.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Platform {

// A file backend that keeps a whole folder tree in memory: the test backend of the FileBackend
// seam, for tests, fuzzers and benchmarks that must not depend on the disk. Paths are absolute
// ('/'-separated); folders exist implicitly above every file and explicitly after MakeFolder.
class MemoryFiles : public FileBackend {
public:
    // Adds or replaces a file (its folders appear with it).
    void Put(const std::string& path, std::vector<uint8_t> data, int64_t lastWriteTime = 0);
    // The content of a file, or null.
    [[nodiscard]] const std::vector<uint8_t>* Get(const std::string& path) const;
    void SetExecutablePath(const std::string& path) { executable = path; }
    // Number of handles currently open (a test can check that nothing leaks).
    [[nodiscard]] size_t OpenHandles() const { return handles.size(); }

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
    bool Enumerate(const std::string& folder, std::vector<DirEntry>& entries) override;
    bool LastWriteTime(const std::string& path, int64_t& time) override;
    std::string ExecutablePath() override { return executable; }

private:
    struct File {
        std::vector<uint8_t> data;
        int64_t lastWriteTime = 0;
    };
    struct OpenFile {
        std::string path;
        int64_t position = 0;
        bool read = false;
        bool write = false;
    };

    [[nodiscard]] bool IsFolder(const std::string& path) const;

    std::map<std::string, File> files;
    std::set<std::string> folders;
    std::map<Handle, OpenFile> handles;
    Handle nextHandle = 1;
    int64_t clock = 1;
    std::string executable;
};

} // namespace Platform

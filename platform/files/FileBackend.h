#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

// The operating-system file operations the streams and the file system need, behind one narrow
// seam. Paths are UTF-8 with '/' separators. The real backend is PosixFiles; tests install the
// in-memory MemoryFiles with SetFiles.
class FileBackend {
public:
    using Handle = intptr_t;
    static constexpr Handle NO_HANDLE = -1;

    enum class Access {
        Read,
        Write,
        ReadWrite
    };
    enum class Creation {
        MustExist,    // fail when the file is missing
        CreateNew,    // fail when the file exists
        CreateAlways, // create, or truncate an existing file
    };

    // One entry of a folder listing.
    struct DirEntry {
        std::string name;
        bool isFolder = false;
        int64_t size = 0;
        // Last-write time in nanoseconds since the Unix epoch.
        int64_t lastWriteTime = 0;
    };

    virtual ~FileBackend() = default;

    // Opens a file exclusively for this process's use; NO_HANDLE on failure.
    [[nodiscard]] virtual Handle Open(const std::string& path, Access access,
                                      Creation creation) = 0;
    // Reads up to count bytes; the number read (fewer only at the end of the file), -1 on failure.
    [[nodiscard]] virtual int64_t Read(Handle handle, void* buffer, int64_t count) = 0;
    // Writes count bytes; the number written, -1 on failure.
    [[nodiscard]] virtual int64_t Write(Handle handle, const void* buffer, int64_t count) = 0;
    // Moves the file position (whence 0 start, 1 current, 2 end); the new position or -1.
    [[nodiscard]] virtual int64_t Seek(Handle handle, int64_t offset, int whence) = 0;
    // The file's size, -1 on failure.
    [[nodiscard]] virtual int64_t Size(Handle handle) = 0;
    [[nodiscard]] virtual bool Flush(Handle handle) = 0;
    [[nodiscard]] virtual bool Close(Handle handle) = 0;

    [[nodiscard]] virtual bool Delete(const std::string& path) = 0;
    // Moves a file onto another name, replacing that file in one step.
    [[nodiscard]] virtual bool Rename(const std::string& from, const std::string& to) = 0;
    // Creates one folder; true also when it already exists as a folder.
    [[nodiscard]] virtual bool MakeFolder(const std::string& path) = 0;
    // Lists a folder (without "." and ".."), in a stable order; false when it cannot be read.
    [[nodiscard]] virtual bool Enumerate(const std::string& folder,
                                         std::vector<DirEntry>& entries) = 0;
    // The last-write time of a file in nanoseconds since the Unix epoch; false when it is missing.
    [[nodiscard]] virtual bool LastWriteTime(const std::string& path, int64_t& time) = 0;
    // True when path is a symbolic link (whatever it points at). Backends without links say no.
    [[nodiscard]] virtual bool IsLink(const std::string& path) {
        static_cast<void>(path);
        return false;
    }
    // Creates one folder that only its owner may enter (mode 0700), for a player's own files;
    // true also when it already exists as a folder. Backends without permissions make a plain one.
    [[nodiscard]] virtual bool MakePrivateFolder(const std::string& path) {
        return MakeFolder(path);
    }
    // Whether this process may create files in that existing folder. Backends without
    // permissions answer whether it exists.
    [[nodiscard]] virtual bool CanWriteIn(const std::string& folder) {
        std::vector<DirEntry> ignored;
        return Enumerate(folder, ignored);
    }
    // Full path of the running executable; empty when unknown.
    [[nodiscard]] virtual std::string ExecutablePath() = 0;
};

// The backend in use: the one installed with SetFiles, else the operating system's.
FileBackend& Files();
// Installs a backend (not owned) for tests and tools; null restores the operating system's.
// Returns the backend installed before (null when it was the operating system's), so a guard can
// put it back.
FileBackend* SetFiles(FileBackend* backend);
// The operating system's backend (PosixFiles).
FileBackend& SystemFiles();

} // namespace Platform

/*
 * Implements the file backend on POSIX calls, using the raw file descriptor as each handle. Reads
 * and writes loop until the whole count is done, retrying calls that a signal interrupted, so a
 * read comes back short only at the end of the file. Opening, folder creation and listing check
 * file types with stat or lstat, so links and non-regular files are each handled on purpose.
 * Listings are sorted by name and carry nanosecond write times taken from st_mtim.
 */
#include "platform/files/PosixFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// Seconds and nanoseconds combine into one count: 2 s and 500 ns give 2000000500.
int64_t StatTime(const struct stat& info) {
    return static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
}

int Descriptor(FileBackend::Handle handle) {
    return static_cast<int>(handle);
}

} // namespace

FileBackend::Handle PosixFiles::Open(const std::string& path, Access access, Creation creation) {
    // O_CLOEXEC keeps the descriptor from passing into any program this process starts.
    int flags = O_CLOEXEC;
    switch (access) {
    case Access::Read:
        flags |= O_RDONLY;
        break;
    case Access::Write:
        flags |= O_WRONLY;
        break;
    case Access::ReadWrite:
        flags |= O_RDWR;
        break;
    }
    switch (creation) {
    case Creation::MustExist:
        break;
    case Creation::CreateNew:
        // O_EXCL makes creation fail when the name already exists, with the check and the creation
        // as one step.
        flags |= O_CREAT | O_EXCL;
        break;
    case Creation::CreateAlways:
        flags |= O_CREAT | O_TRUNC;
        break;
    }
    int fd = -1;
    do {
        // New files get mode 0666, reduced by the process umask; the call is repeated while a
        // signal interrupts it.
        fd = ::open(path.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return NO_HANDLE;
    // A folder opens fine for reading on POSIX but is no file for us.
    struct stat info {};
    // Devices and pipes are refused as well; the descriptor is closed so that a refused open does
    // not keep it.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return NO_HANDLE;
    }
    return fd;
}

int64_t PosixFiles::Read(Handle handle, void* buffer, int64_t count) {
    auto* out = static_cast<uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        // read may return fewer bytes than asked; the loop keeps asking for the rest until count
        // is reached or read returns 0 at the end of the file.
        ssize_t n = ::read(Descriptor(handle), out + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            // Any other error discards the bytes already read and reports -1.
            return -1;
        }
        if (n == 0)
            break;
        done += n;
    }
    return done;
}

int64_t PosixFiles::Write(Handle handle, const void* buffer, int64_t count) {
    const auto* in = static_cast<const uint8_t*>(buffer);
    int64_t done = 0;
    while (done < count) {
        ssize_t n = ::write(Descriptor(handle), in + done, static_cast<size_t>(count - done));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return -1;
        }
        // A partial write is followed by another call for the rest, so success always reports the
        // full count.
        done += n;
    }
    return done;
}

int64_t PosixFiles::Seek(Handle handle, int64_t offset, int whence) {
    // Any whence other than 0 or 1 is taken as the end.
    int how = whence == 0 ? SEEK_SET : whence == 1 ? SEEK_CUR : SEEK_END;
    off_t position = ::lseek(Descriptor(handle), static_cast<off_t>(offset), how);
    return position < 0 ? -1 : static_cast<int64_t>(position);
}

int64_t PosixFiles::Size(Handle handle) {
    struct stat info {};
    if (::fstat(Descriptor(handle), &info) != 0)
        return -1;
    return static_cast<int64_t>(info.st_size);
}

bool PosixFiles::Flush(Handle handle) {
    // fsync pushes the data to the device; EINVAL, which fsync gives for files that cannot be
    // synced, counts as success.
    return ::fsync(Descriptor(handle)) == 0 || errno == EINVAL;
}

bool PosixFiles::Close(Handle handle) {
    return ::close(Descriptor(handle)) == 0;
}

bool PosixFiles::Delete(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool PosixFiles::Rename(const std::string& from, const std::string& to) {
    // rename replaces an existing target in one step within one file system; a move across file
    // systems fails.
    return ::rename(from.c_str(), to.c_str()) == 0;
}

bool PosixFiles::MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0777) == 0)
        return true;
    // An existing folder is fine, but not a link posing as one: writing through it could land
    // anywhere on the disk.
    struct stat info {};
    // EEXIST also covers a plain file at that path, which the folder check then rejects.
    return errno == EEXIST && ::lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFiles::MakePrivateFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0700) == 0)
        return true;
    // Unlike inside the game's own folder, a link is fine here: a home folder or ~/.local is
    // often one, and the player put it there.
    struct stat info {};
    // stat follows links, so a link to a folder passes here, while a plain file at that path does
    // not.
    return errno == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PosixFiles::CanWriteIn(const std::string& folder) {
    struct stat info {};
    // Creating entries needs both write and search permission on the folder; access checks them
    // against the real user and group IDs.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::access(folder.c_str(), W_OK | X_OK) == 0;
}

bool PosixFiles::Enumerate(const std::string& folder, std::vector<DirEntry>& entries) {
    entries.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return false;
    // The prefix gets exactly one trailing slash, so "/a" and "/a/" both build "/a/name".
    std::string prefix = folder;
    if (!prefix.empty() && prefix.back() != '/')
        prefix += '/';
    while (const dirent* item = ::readdir(dir)) {
        std::string name = item->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string full = prefix + name;
        struct stat info {};
        // An entry that vanishes between readdir and lstat is skipped instead of failing the whole
        // listing.
        if (::lstat(full.c_str(), &info) != 0)
            continue;
        if (S_ISLNK(info.st_mode)) {
            // A linked file counts as the file it names, but links to folders are not followed:
            // a link back up the tree would make the scan endless.
            if (::stat(full.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
        }
        // Sockets, pipes and devices are left out; a link that passed the check above now holds
        // its target's stat, so its size and time are the target's.
        if (!S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode))
            continue;
        DirEntry entry;
        entry.name = std::move(name);
        entry.isFolder = S_ISDIR(info.st_mode);
        entry.size = static_cast<int64_t>(info.st_size);
        entry.lastWriteTime = StatTime(info);
        entries.push_back(std::move(entry));
    }
    ::closedir(dir);
    // The host lists in no particular order; sorting by name keeps ties between equally old
    // duplicates decided the same way on every machine.
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return true;
}

bool PosixFiles::LastWriteTime(const std::string& path, int64_t& time) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return false;
    time = StatTime(info);
    return true;
}

bool PosixFiles::IsLink(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string PosixFiles::ExecutablePath() {
    std::string path(256, '\0');
    for (;;) {
        // readlink does not add a terminator and silently cuts a long path, so a result that fills
        // the whole buffer may be cut short; the buffer is then doubled and the call repeated.
        ssize_t n = ::readlink("/proc/self/exe", path.data(), path.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < path.size()) {
            path.resize(static_cast<size_t>(n));
            return path;
        }
        // The buffer grows 256, 512 and so on up to 65536, after which the executable is reported
        // as unknown.
        if (path.size() >= 65536)
            return {};
        path.resize(path.size() * 2);
    }
}

FileBackend& SystemFiles() {
    // A function-local static is built on first use, with thread-safe setup guaranteed by the
    // language, and lives until the program exits.
    static PosixFiles files;
    return files;
}

} // namespace Platform

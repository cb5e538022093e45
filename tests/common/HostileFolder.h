#pragma once

// What a hostile machine does to a program's folders, for tests: a folder that is full (a small
// tmpfs mounted over it), one that is read-only (a read-only bind mount for root, whom file modes
// do not stop, else the modes), a run kept away from the user's folders, and the lines of a
// run's output that name a file.

#include "tests/common/RunProgram.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace TestSupport {

// The lines of output that mention text.
inline std::vector<std::string> LinesNaming(const std::string& output, const std::string& text) {
    return LinesWith(output, text);
}

// Runs a script in the program at executable, headless, with a home and a data folder of its own
// in scratch, so nothing reaches the user's; the script and the output stay in scratch.
inline ProgramResult RunWithOwnHome(const std::string& executable, const std::string& script,
                                    const TempFolder& scratch) {
    WriteFile(scratch.Path() / "run.script", script);
    std::vector<std::string> env = HeadlessDrivers();
    env.push_back("HOME=" + (scratch / "home"));
    env.push_back("XDG_DATA_HOME=" + (scratch / "data"));
    return RunProgram({executable, "--headless", "--script", scratch / "run.script"}, env, scratch);
}

// The run said exactly one line about file, and that line starts with the program's name.
inline void ExpectOneLineNaming(const ProgramResult& r, const std::string& file,
                                const std::string& program) {
    const std::vector<std::string> lines = LinesWith(r.output, file);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_EQ(lines[0].rfind(program + ": ", 0), 0u) << lines[0];
}

// A small tmpfs mounted over a folder for as long as the guard lives; Mounted() is false where
// this process may not mount (not root, or no mount namespace of its own).
class SmallDisk {
public:
    SmallDisk(const std::filesystem::path& at, size_t bytes) : path(at) {
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
        mounted = ::mount("tmpfs", path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    ~SmallDisk() {
        if (mounted)
            ::umount2(path.c_str(), MNT_DETACH);
    }
    [[nodiscard]] bool Mounted() const { return mounted; }

    // Fills what is left of the disk with one file, so the next write finds no room.
    void Fill(const std::filesystem::path& file) const {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const std::string block(4096, 'x');
        while (::write(fd, block.data(), block.size()) > 0) {
        }
        // The last few bytes, so not even a short write fits.
        while (::write(fd, "x", 1) > 0) {
        }
        ::close(fd);
    }

private:
    std::filesystem::path path;
    bool mounted = false;
};

// A copy of a program's folder on a small disk of its own with no room left: a tmpfs a megabyte
// larger than the folder, filled to the last byte once the copy is in. Mounted() is false where
// no tmpfs can be mounted.
class FullDiskCopy {
public:
    explicit FullDiskCopy(const std::filesystem::path& folder)
        : disk(place.Path(), UsedBytes(folder) + (1 << 20)) {
        if (!disk.Mounted())
            return;
        std::filesystem::copy(folder, place.Path(), std::filesystem::copy_options::recursive);
        disk.Fill(place.Path() / "filler");
    }
    [[nodiscard]] bool Mounted() const { return disk.Mounted(); }
    [[nodiscard]] const std::filesystem::path& Path() const { return place.Path(); }

private:
    static size_t UsedBytes(const std::filesystem::path& folder) {
        size_t used = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            used += entry.is_regular_file() ? entry.file_size() : 0;
        return used;
    }

    TempFolder place;
    SmallDisk disk;
};

// A folder made read-only for as long as the guard lives: for root (whom file modes do not stop)
// by a read-only bind mount of the folder over itself, for anyone else by its mode. Active() is
// false when neither worked.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const std::filesystem::path& at) : path(at) {
        if (::geteuid() == 0) {
            bound = ::mount(path.c_str(), path.c_str(), nullptr, MS_BIND, nullptr) == 0;
            if (bound && ::mount(nullptr, path.c_str(), nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY,
                                 nullptr) != 0) {
                ::umount2(path.c_str(), MNT_DETACH);
                bound = false;
            }
            active = bound;
        } else {
            active = ::chmod(path.c_str(), 0555) == 0;
        }
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    ~ReadOnlyFolder() {
        if (bound)
            ::umount2(path.c_str(), MNT_DETACH);
        else if (active)
            ::chmod(path.c_str(), 0755);
    }
    [[nodiscard]] bool Active() const { return active; }

private:
    std::filesystem::path path;
    bool bound = false;
    bool active = false;
};

// A sparse file of the given size: it takes no room on the disk.
inline bool MakeSparseFile(const std::filesystem::path& file, off_t size) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const bool made = ::ftruncate(fd, size) == 0;
    ::close(fd);
    return made;
}

} // namespace TestSupport

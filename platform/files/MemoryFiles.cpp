/*
 * Implements the in-memory backend on three sorted containers: files maps trimmed paths to
 * contents and write times, folders holds explicitly made folders, and handles maps each open
 * handle to its path, position and access flags. Because files is ordered by path, every file
 * below a folder sits in one contiguous run beginning at the folder's path plus '/', which
 * IsFolder and Enumerate rely on. Handles name their file by path, so each call looks the file up
 * again. A private counter stamps creations and writes so that write times keep rising.
 */
#include "platform/files/MemoryFiles.h"

#include <algorithm>
#include <cstring>

namespace Platform {

namespace {

// Drops trailing slashes so that "/a/b/" and "/a/b" name the same entry, but keeps a lone "/" for
// the root.
std::string Trimmed(std::string path) {
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

} // namespace

void MemoryFiles::Put(const std::string& path, std::vector<uint8_t> data, int64_t lastWriteTime) {
    // operator[] creates a missing entry; no folder is recorded, because folders follow from the
    // path.
    File& file = files[Trimmed(path)];
    file.data = std::move(data);
    file.lastWriteTime = lastWriteTime;
}

const std::vector<uint8_t>* MemoryFiles::Get(const std::string& path) const {
    auto it = files.find(Trimmed(path));
    return it == files.end() ? nullptr : &it->second.data;
}

bool MemoryFiles::IsFolder(const std::string& path) const {
    const std::string folder = Trimmed(path);
    if (folders.count(folder))
        return true;
    // The slash stops "/ab" from counting as inside "/a"; lower_bound gives the first key not
    // below "/a/", and only that key needs checking, because any path under the folder would sort
    // there first.
    const std::string prefix = folder == "/" ? folder : folder + "/";
    auto it = files.lower_bound(prefix);
    return it != files.end() && it->first.compare(0, prefix.size(), prefix) == 0;
}

FileBackend::Handle MemoryFiles::Open(const std::string& path, Access access, Creation creation) {
    const std::string key = Trimmed(path);
    auto it = files.find(key);
    switch (creation) {
    case Creation::MustExist:
        if (it == files.end())
            return NO_HANDLE;
        break;
    case Creation::CreateNew:
        // A new file may not take the name of an existing file or of a folder, whether implicit or
        // explicit.
        if (it != files.end() || IsFolder(key))
            return NO_HANDLE;
        files[key].lastWriteTime = ++clock;
        break;
    case Creation::CreateAlways:
        if (IsFolder(key))
            return NO_HANDLE;
        // CreateAlways keeps nothing of an existing file but its name, and stamps it as freshly
        // written.
        files[key].data.clear();
        files[key].lastWriteTime = ++clock;
        break;
    }
    OpenFile open;
    open.path = key;
    open.read = access != Access::Write;
    open.write = access != Access::Read;
    handles[nextHandle] = open;
    // Handles count up from 1 and are never reused, so a closed handle stays invalid.
    return nextHandle++;
}

int64_t MemoryFiles::Read(Handle handle, void* buffer, int64_t count) {
    auto it = handles.find(handle);
    if (it == handles.end() || !it->second.read || count < 0)
        return -1;
    const std::vector<uint8_t>& data = files[it->second.path].data;
    int64_t size = static_cast<int64_t>(data.size());
    // n is limited to what lies between the position and the end: with 10 bytes, position 8 and
    // count 5, n is 2; a position past the end after Seek gives 0, not a negative count.
    int64_t n = std::max<int64_t>(0, std::min(count, size - it->second.position));
    if (n > 0)
        std::memcpy(buffer, data.data() + it->second.position, static_cast<size_t>(n));
    it->second.position += n;
    return n;
}

int64_t MemoryFiles::Write(Handle handle, const void* buffer, int64_t count) {
    auto it = handles.find(handle);
    if (it == handles.end() || !it->second.write || count < 0)
        return -1;
    File& file = files[it->second.path];
    // Writing past the end grows the file and zero-fills any gap left by seeking beyond it: size
    // 4, position 10 and count 2 make a 12-byte file.
    const auto end = static_cast<size_t>(it->second.position + count);
    if (file.data.size() < end)
        file.data.resize(end);
    if (count > 0)
        std::memcpy(file.data.data() + it->second.position, buffer, static_cast<size_t>(count));
    it->second.position += count;
    // Every write, even one of zero bytes, advances the write time.
    file.lastWriteTime = ++clock;
    return count;
}

int64_t MemoryFiles::Seek(Handle handle, int64_t offset, int whence) {
    auto it = handles.find(handle);
    if (it == handles.end())
        return -1;
    // Any whence other than 0 or 1 counts from the end, the same mapping the POSIX backend uses.
    int64_t base = whence == 0   ? 0
                   : whence == 1 ? it->second.position
                                 : static_cast<int64_t>(files[it->second.path].data.size());
    // A position before the start is refused and the old one is kept; a position past the end is
    // allowed.
    if (base + offset < 0)
        return -1;
    it->second.position = base + offset;
    return it->second.position;
}

int64_t MemoryFiles::Size(Handle handle) {
    auto it = handles.find(handle);
    return it == handles.end() ? -1 : static_cast<int64_t>(files[it->second.path].data.size());
}

bool MemoryFiles::Flush(Handle handle) {
    // Nothing is buffered, so a flush only checks the handle.
    return handles.count(handle) != 0;
}

bool MemoryFiles::Close(Handle handle) {
    return handles.erase(handle) != 0;
}

bool MemoryFiles::Delete(const std::string& path) {
    return files.erase(Trimmed(path)) != 0;
}

bool MemoryFiles::Rename(const std::string& from, const std::string& to) {
    auto it = files.find(Trimmed(from));
    // The target may be an existing file, which is replaced, but not a folder; IsFolder trims the
    // target itself.
    if (it == files.end() || IsFolder(to))
        return false;
    File moved = std::move(it->second);
    files.erase(it);
    files[Trimmed(to)] = std::move(moved);
    return true;
}

bool MemoryFiles::MakeFolder(const std::string& path) {
    const std::string key = Trimmed(path);
    // A file at that path blocks the folder; making an existing folder again leaves the set
    // unchanged and still succeeds.
    if (files.count(key))
        return false;
    folders.insert(key);
    return true;
}

bool MemoryFiles::Enumerate(const std::string& folder, std::vector<DirEntry>& entries) {
    entries.clear();
    const std::string key = Trimmed(folder);
    if (!IsFolder(key))
        return false;
    const std::string prefix = key == "/" ? key : key + "/";
    std::set<std::string> seenFolders;
    // child accepts only paths strictly below the folder and gives back the part after the prefix
    // as name; a path equal to the prefix has no name and is skipped.
    auto child = [&](const std::string& path, std::string& name) {
        if (path.compare(0, prefix.size(), prefix) != 0 || path.size() == prefix.size())
            return false;
        name = path.substr(prefix.size());
        return true;
    };
    for (const auto& [path, file] : files) {
        std::string name;
        if (!child(path, name))
            continue;
        // A deeper file contributes only its first component, as a subfolder: under "/a", the file
        // "/a/b/c.txt" lists folder "b" and no file.
        size_t slash = name.find('/');
        if (slash != std::string::npos) {
            seenFolders.insert(name.substr(0, slash));
            continue;
        }
        DirEntry entry;
        entry.name = name;
        entry.size = static_cast<int64_t>(file.data.size());
        entry.lastWriteTime = file.lastWriteTime;
        entries.push_back(std::move(entry));
    }
    // Explicit folders count too, empty ones included, and a nested one such as "/a/x/y" still
    // yields "x" under "/a".
    for (const std::string& path : folders) {
        std::string name;
        if (child(path, name))
            seenFolders.insert(name.substr(0, name.find('/')));
    }
    // seenFolders is a set, so a folder reached through several files, or also made explicitly, is
    // listed once; folder entries keep size and time 0.
    for (const std::string& name : seenFolders) {
        DirEntry entry;
        entry.name = name;
        entry.isFolder = true;
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(),
              [](const DirEntry& a, const DirEntry& b) { return a.name < b.name; });
    return true;
}

bool MemoryFiles::LastWriteTime(const std::string& path, int64_t& time) {
    // Only files have a write time; a folder reports false here.
    auto it = files.find(Trimmed(path));
    if (it == files.end())
        return false;
    time = it->second.lastWriteTime;
    return true;
}

} // namespace Platform

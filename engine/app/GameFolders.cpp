/*
 * Picks the folder the data pack is read from and the folder the player's files go to, then
 * prepares the latter and may carry an old settings file into it. ForProcess gathers the
 * executable path and the environment into a Request. Resolve turns that Request into the data,
 * user and program folders stored on the object. PrepareUser and AdoptFromProgramFolder act on
 * what Resolve chose, so they must follow a successful Resolve. All file access goes through
 * Platform::Files(), and a file counts as present when its last write time can be read.
 */
#include "engine/app/GameFolders.h"

#include "platform/files/FileBackend.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

// A settings file larger than this is no settings file; it is not copied.
constexpr int64_t AdoptLimit = 16 << 20;

// An empty path stays empty so that "unset" survives; "/a" becomes "/a/", and "/a/" is left as it
// is.
std::string WithSlash(std::string path) {
    if (!path.empty() && path.back() != '/')
        path += '/';
    return path;
}

// The folder above a folder given with a trailing '/': "/a/b/" gives "/a/", "/a/" gives "/".
std::string ParentOf(const std::string& folder) {
    // Trailing slashes are trimmed first so the last remaining '/' marks the parent; a path with
    // no '/' at all, such as "./" trimmed to ".", falls back to "./".
    std::string trimmed = folder;
    while (trimmed.size() > 1 && trimmed.back() == '/')
        trimmed.pop_back();
    const size_t cut = trimmed.find_last_of('/');
    if (cut == std::string::npos)
        return "./";
    return trimmed.substr(0, cut + 1);
}

bool Exists(const std::string& path) {
    int64_t ignored = 0;
    return Platform::Files().LastWriteTime(path, ignored);
}

// XDG base folders count only as absolute paths; a relative one is ignored, as if unset.
std::string XdgBase(const std::string& variable, const std::string& home,
                    const char* homeRelative) {
    if (!variable.empty() && variable.front() == '/')
        return WithSlash(variable);
    if (home.empty())
        return {};
    // With XDG_DATA_HOME unset and HOME "/home/p", this gives "/home/p/.local/share/"; with HOME
    // unset too the result is empty, which Resolve reports as an error.
    return WithSlash(home) + homeRelative;
}

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    Platform::FileBackend& files = Platform::Files();
    const Platform::FileBackend::Handle handle = files.Open(
        path, Platform::FileBackend::Access::Read, Platform::FileBackend::Creation::MustExist);
    if (handle == Platform::FileBackend::NO_HANDLE)
        return false;
    const int64_t size = files.Size(handle);
    // A size above AdoptLimit (16 MiB) or an unknown size fails before anything is allocated or
    // read.
    bool ok = size >= 0 && size <= AdoptLimit;
    if (ok) {
        bytes.resize(static_cast<size_t>(size));
        ok = files.Read(handle, bytes.data(), size) == size;
    }
    // Close comes first in the expression so the handle is closed even when the read already
    // failed; a failed close also fails the copy.
    ok = files.Close(handle) && ok;
    return ok;
}

// Written through a temporary file and a rename, as every save is.
bool WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
    Platform::FileBackend& files = Platform::Files();
    const std::string temporary = path + ".tmp";
    const Platform::FileBackend::Handle handle =
        files.Open(temporary, Platform::FileBackend::Access::Write,
                   Platform::FileBackend::Creation::CreateAlways);
    if (handle == Platform::FileBackend::NO_HANDLE)
        return false;
    const auto size = static_cast<int64_t>(bytes.size());
    bool ok = files.Write(handle, bytes.data(), size) == size;
    // Flush and Close sit before "&& ok" so both run after a failed write. The target is touched
    // only by the rename, so a failure leaves any existing file whole and removes the temporary.
    ok = files.Flush(handle) && ok;
    ok = files.Close(handle) && ok;
    if (ok && files.Rename(temporary, path))
        return true;
    static_cast<void>(files.Delete(temporary));
    return false;
}

std::string Environment(const char* variable) {
    const char* value = std::getenv(variable);
    // An unset variable and one set to the empty string both give "", which Resolve treats as
    // unset.
    return value != nullptr ? value : "";
}

} // namespace

GameFolders::Request GameFolders::ForProcess(const std::string& name, const std::string& packFile) {
    Request request;
    request.name = name;
    request.packFile = packFile;
    // The --data and --user-dir options stay empty here; the caller fills them from the command
    // line before Resolve.
    request.executable = Platform::Files().ExecutablePath();
    request.xdgDataHome = Environment("XDG_DATA_HOME");
    request.home = Environment("HOME");
    return request;
}

bool GameFolders::Resolve(const Request& request, std::string& error) {
    // Cleared first so a failed call leaves Data and User empty rather than holding an earlier
    // choice.
    data.clear();
    user.clear();
    const size_t cut = request.executable.find_last_of('/');
    // "/opt/x/bin/game" gives "/opt/x/bin/", and the installed data folder below then becomes
    // "/opt/x/share/NAME/"; a bare name with no '/' gives "./".
    programFolder = cut == std::string::npos ? "./" : request.executable.substr(0, cut + 1);

    if (!request.dataOption.empty()) {
        const std::string folder = WithSlash(request.dataOption);
        if (!Exists(folder + request.packFile)) {
            error = "no data pack in " + folder + " (" + request.packFile + " is missing)";
            return false;
        }
        data = folder;
    } else {
        const std::string installed = ParentOf(programFolder) + "share/" + request.name + "/";
        // The program's own folder is tried before the installed one, so a build tree holding the
        // pack wins even when an installed copy exists.
        for (const std::string& folder : {programFolder, installed}) {
            if (Exists(folder + request.packFile)) {
                data = folder;
                break;
            }
        }
        if (data.empty()) {
            error = "no data pack found: looked in " + programFolder + " and " + installed +
                    " (--data DIR names another folder)";
            return false;
        }
    }

    const std::string dataHome = XdgBase(request.xdgDataHome, request.home, ".local/share/");
    userNamed = !request.userOption.empty();
    if (userNamed) {
        user = WithSlash(request.userOption);
    } else if (data == programFolder && Platform::Files().CanWriteIn(data)) {
        user = data;
    } else if (!dataHome.empty()) {
        user = dataHome + request.name + "/";
    } else {
        error = "cannot tell where to keep progress: neither XDG_DATA_HOME nor HOME is set "
                "(--user-dir DIR names a folder)";
        return false;
    }
    return true;
}

bool GameFolders::PrepareUser(std::string& error) const {
    if (user.empty()) {
        error = "the folders were not chosen";
        return false;
    }
    // Every missing folder on the way is made private too, as the XDG folders should be.
    for (size_t slash = user.find('/', 1); slash != std::string::npos;
         slash = user.find('/', slash + 1)) {
        const std::string folder = user.substr(0, slash);
        if (!Platform::Files().MakePrivateFolder(folder)) {
            error = "cannot create the folder " + folder + " for the player's progress";
            return false;
        }
    }
    return true;
}

std::string GameFolders::AdoptFromProgramFolder(const std::string& fileName) const {
    // Only the XDG folder adopts: a folder named with --user-dir starts as it is.
    if (user.empty() || userNamed || user == programFolder || user == data)
        return {};
    const std::string from = programFolder + fileName;
    const std::string to = user + fileName;
    // Nothing is copied when the source is absent or a link, or when the user folder already has
    // the file, so a later start never overwrites progress.
    if (!Exists(from) || Exists(to) || Platform::Files().IsLink(from))
        return {};
    std::vector<uint8_t> bytes;
    if (!ReadWhole(from, bytes))
        return "cannot read the " + fileName + " beside the program; it is not copied to " + user;
    if (!WriteWhole(to, bytes))
        return "cannot copy the " + fileName + " beside the program to " + user;
    return "copied the " + fileName + " found beside the program to " + user +
           "; progress is kept there from now on";
}

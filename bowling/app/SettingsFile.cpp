#include "bowling/app/SettingsFile.h"

#include "bowling/sim/Settings.h"
#include "engine/io/FileSystem.h"
#include "platform/files/FileBackend.h"

#include <vector>

namespace SettingsFile {

namespace {

constexpr const char16_t* FileName = u"Settings.dat";
constexpr const char16_t* DamagedName = u"Settings.dat.bad";
// Far larger than the record, so that the size of a wrong file can still be reported.
constexpr int32_t ReadLimit = 1 << 20;

} // namespace

Settings Defaults() {
    Settings settings;
    settings.volume = 192;
    settings.pinSize = 8;
    settings.lane = 0;
    settings.soundOn = true;
    return settings;
}

LoadResult Load(FileSystem& files, Settings& settings, std::string& message) {
    settings = Defaults();
    message.clear();
    const FileEntry* entry = files.FindFile(files.Root(), FileName);
    if (entry == nullptr)
        return LoadResult::Created;
    const std::string path = files.HostPath(entry);
    // A link would take reading, and the save at shutdown, to a file outside the program's
    // folder. It is left unread; the save puts a file of our own in its place.
    if (Platform::Files().IsLink(path)) {
        message = "\"Settings.dat\" is a link to another file; it is not followed, and the "
                  "settings are saved in a file of their own in its place";
        return LoadResult::NotFollowed;
    }
    // Far too large to be the record (its size may not even fit the file tree's sizes): moved
    // aside whole, as a damaged record is kept, rather than copied.
    if (entry->size < 0 || entry->size > ReadLimit) {
        if (!Platform::Files().Rename(path, path + ".bad")) {
            message = "\"Settings.dat\" is far too large and cannot be moved aside as "
                      "\"Settings.dat.bad\"";
            return LoadResult::Failed;
        }
        message = "\"Settings.dat\" is far too large for a settings record; kept it as "
                  "\"Settings.dat.bad\" and started with the default settings";
        return LoadResult::ReplacedDamaged;
    }
    std::vector<uint8_t> bytes;
    if (!files.ReadAll(files.Root(), FileName, ReadLimit, bytes)) {
        message = "cannot read \"Settings.dat\" in " + files.BasePath().ToUtf8();
        return LoadResult::Failed;
    }
    Settings read;
    if (read.FromBytes(bytes)) {
        settings = read;
        return LoadResult::Loaded;
    }
    // Keep the damaged record before anything can replace it: the player's scores may still be
    // recoverable from it by hand.
    if (!files.ReplaceFile(files.Root(), DamagedName, bytes.data(),
                           static_cast<int32_t>(bytes.size()))) {
        message = "\"Settings.dat\" is damaged and cannot be kept aside as \"Settings.dat.bad\"";
        return LoadResult::Failed;
    }
    message = "\"Settings.dat\" has " + std::to_string(bytes.size()) + " bytes instead of " +
              std::to_string(Settings::RecordSize) +
              "; kept it as \"Settings.dat.bad\" and started with the default settings";
    return LoadResult::ReplacedDamaged;
}

bool Save(FileSystem& files, const Settings& settings) {
    const std::vector<uint8_t> bytes = settings.ToBytes();
    return files.ReplaceFile(files.Root(), FileName, bytes.data(),
                             static_cast<int32_t>(bytes.size()));
}

} // namespace SettingsFile

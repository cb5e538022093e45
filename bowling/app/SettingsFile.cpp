#include "bowling/app/SettingsFile.h"

#include "bowling/sim/Settings.h"
#include "engine/io/FileSystem.h"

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

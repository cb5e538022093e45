#pragma once

#include <string>

class FileSystem;
class Settings;

// Reading and writing "Settings.dat", the one file the program writes.
namespace SettingsFile {

enum class LoadResult {
    Loaded,          // the record was read
    Created,         // no file: the default record is used and written at shutdown
    ReplacedDamaged, // a file of the wrong size was kept as "Settings.dat.bad"; default used
    NotFollowed,     // "Settings.dat" is a link, left unread; default used, saved in its place
    Failed,          // the file cannot be read, or a damaged one could not be kept aside
};

// The record a first start uses: volume 192, pin size 8, lane 0, sound on, empty tables.
[[nodiscard]] Settings Defaults();

// Reads the record into settings. On anything but Loaded, settings holds the defaults and
// message is one line for the player (empty for Created); on Failed the caller must not start,
// so that a file it could not read is never overwritten.
[[nodiscard]] LoadResult Load(FileSystem& files, Settings& settings, std::string& message);

// Writes the record whole through a temporary file and a rename, so that a crash or a full disk
// leaves the previous file as it was. False on any failure.
[[nodiscard]] bool Save(FileSystem& files, const Settings& settings);

} // namespace SettingsFile

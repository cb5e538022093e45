#pragma once

#include "engine/core/Array.h"
#include "engine/core/SortedStringTable.h"
#include "engine/core/String.h"
#include "engine/io/Stream.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct libdeflate_decompressor;

class Folder;

// One file of the merged tree: a loose file on disk or an entry of a mounted archive.
struct FileEntry {
    // Low 16 bits: archive number (0 = loose file). Any high bit: the stored data is compressed.
    static constexpr uint32_t SOURCE_COMPRESSED = 0x80000000u;

    [[nodiscard]] uint16_t Archive() const { return static_cast<uint16_t>(source & 0xFFFFu); }
    [[nodiscard]] bool IsLoose() const { return Archive() == 0; }
    [[nodiscard]] bool IsCompressed() const { return (source & 0xFFFF0000u) != 0; }

    Folder* folder = nullptr;
    uint32_t source = 0;
    // Offset of the data from the archive's data area; 0 for loose files.
    int32_t offset = 0;
    // Bytes of stored data (the file size for loose files).
    int32_t storedLength = 0;
    // Size of the content after inflation (the file size for loose files).
    int32_t size = 0;
    String name;
};

// A folder of the merged tree. It owns its entries and subfolders. Files are kept in the order
// they were added, with a hash index by name beside them so that finding one (and the duplicate
// check of every entry a scan or a mount offers) does not grow with the folder; subfolders are
// found by name in a sorted table.
class Folder {
public:
    Folder(String name, Folder* parent) : name(std::move(name)), parent(parent) {}
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    [[nodiscard]] const String& Name() const { return name; }
    [[nodiscard]] Folder* Parent() const { return parent; }

    // The file of that exact name, or null.
    [[nodiscard]] FileEntry* FindFile(const String& fileName) const;
    // The subfolder of that exact name, or null.
    [[nodiscard]] Folder* FindSubfolder(const String& folderName) const;
    // The subfolder of that name, created when missing; null only when memory runs out.
    Folder* AddSubfolder(const String& folderName);

    [[nodiscard]] int32_t FileCount() const { return files.Count(); }
    [[nodiscard]] FileEntry* FileAt(int32_t index) const { return files[index].get(); }
    [[nodiscard]] int32_t SubfolderCount() const { return subfolders.Count(); }
    [[nodiscard]] Folder* SubfolderAt(int32_t index) const {
        return subfolders.ValueAt(index).get();
    }

private:
    friend class FileSystem;

    // Appends an entry whose name the folder does not hold yet; false when memory runs out.
    bool AppendEntry(std::unique_ptr<FileEntry> entry);
    // Puts entry in place of the file of the same name, at that file's position.
    void ReplaceEntry(FileEntry* existing, std::unique_ptr<FileEntry> entry);
    // Removes one of the folder's entries.
    void RemoveEntry(const FileEntry* entry);

    String name;
    Folder* parent = nullptr;
    Array<std::unique_ptr<FileEntry>> files;
    // Name (a view of the entry's own name) to position in files.
    std::unordered_map<std::u16string_view, int32_t> fileIndex;
    SortedStringTable<std::unique_ptr<Folder>> subfolders;
};

// The program directory merged with the ".mdf" archives found in it into one tree of folders and
// files. Paths inside the tree are relative, with backslashes between components, and every name
// comparison is exact. Loose files are opened as file streams; archive entries are read whole into
// memory streams. Anything written goes to a loose file below basePath.
class FileSystem {
public:
    // One mounted archive. Number 0 is never used; archive numbers start at 1.
    struct Archive {
        int64_t lastWriteTime = 0;
        String path;
        int32_t dataStart = 0;
        int64_t fileSize = 0;
    };

    // basePath is taken from the running executable at Init.
    FileSystem();
    // A fixed base folder (for tests and tools); a missing trailing '/' is added.
    explicit FileSystem(const String& basePath);
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;
    ~FileSystem();

    // Creates the root folder and scans basePath into it. IO_ALREADY_INITIALISED on a second call.
    [[nodiscard]] int32_t Init();

    [[nodiscard]] Folder* Root() const { return root.get(); }
    [[nodiscard]] const String& BasePath() const { return basePath; }
    // Changes the base folder; only before Init.
    void SetBasePath(const String& path);

    // Resolves a backslash-separated folder path below folder; an empty path is folder itself.
    [[nodiscard]] Folder* FindFolder(Folder* folder, const String& path) const;
    // Resolves "folders\name" below folder.
    [[nodiscard]] FileEntry* FindFile(Folder* folder, const String& path) const;
    // Opens an entry in one of the stream open modes (the caller owns the stream), null on failure.
    // Archive entries open for reading as memory streams; opening one for writing turns it into a
    // loose file on disk.
    [[nodiscard]] std::unique_ptr<IO::Stream> OpenFile(FileEntry* entry, int32_t mode);
    // Creates (or replaces) the loose file folder\name, making missing folders on disk and in the
    // tree, and opens it for writing. Null for a name that would leave basePath.
    [[nodiscard]] std::unique_ptr<IO::Stream> CreateFile(Folder* folder, const String& name);
    // Writes a whole loose file so that a crash or a full disk never leaves it half written: the
    // data goes to name + ".tmp", is flushed, and then replaces the file in one rename. The same
    // path rules as CreateFile apply. False on any failure (the old file is then untouched).
    [[nodiscard]] bool ReplaceFile(Folder* folder, const String& name, const void* data,
                                   int32_t size);
    // FindFile, then OpenFile for reading.
    [[nodiscard]] std::unique_ptr<IO::Stream> OpenForRead(Folder* folder, const String& name);
    // Reads the file folder\name whole into out. False when it is missing, cannot be opened, is
    // larger than limit bytes or cannot be read in full; out is then empty. The limit keeps a
    // damaged or foreign file from being read into memory when the caller knows how large its
    // files can be.
    [[nodiscard]] bool ReadAll(Folder* folder, const String& name, int32_t limit,
                               std::vector<uint8_t>& out);

    // Mounts an archive file (host path) into folder, merging its entries. False when the file is
    // no MDF2 archive, is refused by its flags or is damaged; the tree is then unchanged.
    bool Mount(Folder* folder, const String& archivePath);

    // The relative path of a folder or entry: folder names below the root joined with backslashes.
    [[nodiscard]] static String RelativePath(const Folder* folder);
    [[nodiscard]] static String RelativePath(const FileEntry* entry);
    // The host path of an entry below basePath.
    [[nodiscard]] std::string HostPath(const FileEntry* entry) const;

    [[nodiscard]] int32_t ArchiveCount() const { return archives.Count() - 1; }
    [[nodiscard]] const Archive& ArchiveAt(int32_t number) const { return archives[number]; }

private:
    void Scan(const String& hostFolder, Folder* folder, int depth);
    // Adds entry to folder, or keeps the existing entry of the same name when it is strictly newer.
    void Offer(Folder* folder, std::unique_ptr<FileEntry> entry, int64_t entryTime);
    [[nodiscard]] int64_t EntryTime(const FileEntry* entry) const;
    [[nodiscard]] std::unique_ptr<IO::Stream> OpenArchived(const FileEntry* entry);
    [[nodiscard]] std::unique_ptr<IO::Stream> OpenLoose(FileEntry* entry, int32_t mode);
    // Creates every folder of relative (a folder path) on disk and in the tree.
    [[nodiscard]] Folder* MakeFolders(const String& relative);

    // Frees the inflate state with libdeflate's own call.
    struct DecompressorDeleter {
        void operator()(libdeflate_decompressor* decompressor) const noexcept;
    };

    String basePath;
    bool basePathFixed = false;
    Array<Archive> archives;
    std::unique_ptr<Folder> root;
    // Made when the first compressed entry is opened, then reused for every later one.
    std::unique_ptr<libdeflate_decompressor, DecompressorDeleter> decompressor;
};

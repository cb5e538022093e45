/*
 * Merges the loose files below basePath and the contents of every .mdf archive found there into
 * one in-memory tree of Folder and FileEntry objects. Init must run first: it creates the root,
 * reserves archive slot 0 for loose files and scans the host folder depth-first, mounting each
 * archive into the folder that holds it. Offer settles name clashes by last-write time. Lookups
 * walk the tree by backslash-separated paths; OpenFile then reads loose files from disk and
 * archive entries through the MDF2 reader, and every write produces a loose file below basePath.
 */
#include "engine/io/FileSystem.h"

#include "engine/io/Mdf2.h"
#include "engine/io/MemoryStream.h"
#include "engine/io/Win32FileStream.h"
#include "platform/files/FileBackend.h"

#include <cassert>
#include <libdeflate.h>
#include <string>
#include <vector>

namespace {

// Folder nesting below basePath that the scan follows; deeper folders are left out.
constexpr int MAX_SCAN_DEPTH = 64;

// Splits a backslash-separated path into its components (empty ones included).
std::vector<std::u16string_view> SplitPath(std::u16string_view path) {
    std::vector<std::u16string_view> parts;
    size_t start = 0;
    // Each backslash closes one part, so a\b gives "a", "b", a\\b gives "a", "", "b", a trailing
    // backslash adds a final empty part and an empty path gives one empty part.
    for (;;) {
        size_t end = path.find(u'\\', start);
        if (end == std::u16string_view::npos) {
            parts.push_back(path.substr(start));
            return parts;
        }
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
}

String ToString(std::u16string_view view) {
    String s;
    s.Assign(view.data(), static_cast<int32_t>(view.size()));
    return s;
}

bool EndsWith(const String& s, std::u16string_view suffix) {
    std::u16string_view v = s.View();
    return v.size() >= suffix.size() && v.substr(v.size() - suffix.size()) == suffix;
}

// The extension of a file name: the text from its last dot, or nothing.
std::u16string_view Extension(const String& name) {
    std::u16string_view v = name.View();
    // The last dot counts, so "pack.old.mdf" gives ".mdf" and "readme" gives an empty view; Scan
    // compares the result exactly, so ".MDF" does not match.
    size_t dot = v.rfind(u'.');
    return dot == std::u16string_view::npos ? std::u16string_view{} : v.substr(dot);
}

} // namespace

FileEntry* Folder::FindFile(const String& fileName) const {
    // One hash lookup instead of a walk over files, so the cost does not grow with the folder.
    const auto found = fileIndex.find(fileName.View());
    return found == fileIndex.end() ? nullptr : files[found->second].get();
}

bool Folder::AppendEntry(std::unique_ptr<FileEntry> entry) {
    assert(!FindFile(entry->name));
    // The key views the entry's own name; moving the unique_ptr does not move the FileEntry, so
    // the view stays valid for as long as the folder holds the entry.
    const std::u16string_view key = entry->name.View();
    const int32_t position = files.Count();
    if (!files.Append(std::move(entry)))
        return false;
    // The index is updated only after Append succeeds, so it never names a slot that was not
    // filled; the new entry's position is the count taken before appending.
    fileIndex.emplace(key, position);
    return true;
}

void Folder::ReplaceEntry(FileEntry* existing, std::unique_ptr<FileEntry> entry) {
    const auto found = fileIndex.find(existing->name.View());
    assert(found != fileIndex.end() && files[found->second].get() == existing);
    // Reusing the old position keeps the file order and every other index unchanged.
    const int32_t position = found->second;
    // The key views the old entry's name, which goes with it.
    fileIndex.erase(found);
    fileIndex.emplace(entry->name.View(), position);
    // Assigning the slot destroys the old entry, so existing must not be used after this call.
    files[position] = std::move(entry);
}

void Folder::RemoveEntry(const FileEntry* entry) {
    const auto found = fileIndex.find(entry->name.View());
    // An entry the folder does not hold, or a different entry that merely shares the name, is left
    // alone.
    if (found == fileIndex.end() || files[found->second].get() != entry)
        return;
    const int32_t position = found->second;
    fileIndex.erase(found);
    files.RemoveAt(position);
    // Removal shifts every later file down one slot, so their indices are rewritten: removing
    // position 1 of five files renumbers the files at 2, 3 and 4 to 1, 2 and 3.
    for (int32_t i = position; i < files.Count(); ++i)
        fileIndex[files[i]->name.View()] = i;
}

Folder* Folder::FindSubfolder(const String& folderName) const {
    const std::unique_ptr<Folder>* found = subfolders.Get(folderName);
    return found ? found->get() : nullptr;
}

Folder* Folder::AddSubfolder(const String& folderName) {
    int32_t index = 0;
    // The index Find reports on a miss is the position handed to InsertAt, so the table stays
    // sorted.
    if (subfolders.Find(folderName, index))
        return subfolders.ValueAt(index).get();
    // The new folder records this folder as its parent, which RelativePath follows upward.
    auto folder = std::make_unique<Folder>(folderName, this);
    Folder* created = folder.get();
    // When insertion fails the new folder is not kept and null is returned.
    if (!subfolders.InsertAt(index, folderName.Terminated(), std::move(folder)))
        return nullptr;
    return created;
}

FileSystem::FileSystem() = default;

FileSystem::FileSystem(const String& path) {
    SetBasePath(path);
}

FileSystem::~FileSystem() = default;

void FileSystem::DecompressorDeleter::operator()(libdeflate_decompressor* d) const noexcept {
    libdeflate_free_decompressor(d);
}

void FileSystem::SetBasePath(const String& path) {
    // Ignored once Init has built the root, because entries already found are opened relative to
    // the old base.
    if (root)
        return;
    basePath = path;
    // A base of "data" becomes "data/"; one already ending in either separator, or an empty one,
    // is kept as is.
    if (!basePath.IsEmpty() && !EndsWith(basePath, u"/") && !EndsWith(basePath, u"\\"))
        basePath += u'/';
    // Marks the base as chosen so Init does not replace it with the executable's folder, even when
    // it is empty.
    basePathFixed = true;
}

int32_t FileSystem::Init() {
    // Refused once the root exists, leaving the existing tree and archives as they are.
    if (root)
        return IO::IO_ALREADY_INITIALISED;
    // The root has no parent, so its name never appears in RelativePath results.
    root = std::make_unique<Folder>(String(u"Root"), nullptr);
    if (!basePathFixed) {
        // The program's directory: everything up to and including the last separator.
        String exe = String::FromUtf8(Platform::Files().ExecutablePath());
        std::u16string_view v = exe.View();
        size_t cut = v.find_last_of(u"\\/");
        // For an executable at /opt/game/run the base becomes /opt/game/; a path with no separator
        // gives an empty base, and then nothing is scanned.
        basePath = cut == std::u16string_view::npos ? String() : ToString(v.substr(0, cut + 1));
    }
    // Mount refuses to run while this list is empty, so no archive can be mounted before Init.
    archives.Clear();
    (void)archives.Append(Archive{}); // number 0 stands for loose files
    if (!basePath.IsEmpty())
        Scan(basePath, root.get(), 0);
    return IO::IO_OK;
}

void FileSystem::Scan(const String& hostFolder, Folder* folder, int depth) {
    std::vector<Platform::FileBackend::DirEntry> listing;
    // A folder that cannot be listed adds nothing; the scan goes on with its siblings.
    if (!Platform::Files().Enumerate(IO::Win32FileStream::HostPath(hostFolder), listing))
        return;
    for (const auto& item : listing) {
        String name = String::FromUtf8(item.name);
        // A name the tree cannot address (a backslash in it, or bytes that are not UTF-8) is left
        // out rather than mapped onto some other file.
        if (!IO::IsSafeEntryName(name) || name.ToUtf8() != item.name)
            continue;
        // Folders recurse, names ending exactly in ".mdf" are mounted into this folder instead of
        // being listed as files, and everything else becomes a loose entry.
        if (item.isFolder) {
            // Subfolders found at depth 64 are skipped, so no folder more than 64 levels below
            // basePath enters the tree.
            if (depth >= MAX_SCAN_DEPTH)
                continue;
            Folder* sub = folder->AddSubfolder(name);
            // The host path grows with '/' while tree paths use backslashes.
            if (sub)
                Scan(hostFolder + name + u"/", sub, depth + 1);
        } else if (Extension(name) == u".mdf") {
            (void)Mount(folder, hostFolder + name);
        } else {
            auto entry = std::make_unique<FileEntry>();
            auto size = static_cast<int32_t>(static_cast<uint32_t>(item.size));
            entry->storedLength = size;
            entry->size = size;
            entry->name = std::move(name);
            // The host's last-write time decides any clash with an entry offered earlier by
            // another archive.
            Offer(folder, std::move(entry), item.lastWriteTime);
        }
    }
}

bool FileSystem::Mount(Folder* folder, const String& archivePath) {
    // An empty list means Init has not run; with 0x10000 slots the next archive number would no
    // longer fit the 16 low bits of FileEntry::source.
    if (!folder || archives.Count() == 0 || archives.Count() > 0xFFFF)
        return false;
    IO::Win32FileStream file;
    if (file.Open(archivePath, IO::MODE_READ) != IO::IO_OK)
        return false;
    int32_t fileSize = file.GetSize();
    int64_t lastWrite = 0;
    if (fileSize < 0 ||
        !Platform::Files().LastWriteTime(IO::Win32FileStream::HostPath(archivePath), lastWrite))
        return false;
    IO::Mdf2Directory directory;
    // Nothing changes until the whole directory has parsed, so a bad archive leaves the tree and
    // the archive list untouched.
    if (IO::ReadMdf2Directory(file, fileSize, directory) != IO::Mdf2Status::Ok)
        return false;

    Archive record;
    record.lastWriteTime = lastWrite;
    record.path = archivePath;
    record.dataStart = static_cast<int32_t>(directory.dataStart);
    record.fileSize = fileSize;
    if (!archives.Append(std::move(record)))
        return false;
    // The new record's index is the archive number stored in every entry taken from it.
    const auto number = static_cast<uint32_t>(archives.Count() - 1);

    // The directory was read and checked in full before anything here changes.
    std::vector<Folder*> folders(directory.entries.size(), nullptr);
    // folders[i] holds the tree folder made for directory entry i; the directory lists each folder
    // before its children, so a child's parent index always points at a slot already visited.
    for (size_t i = 0; i < directory.entries.size(); ++i) {
        IO::Mdf2Entry& item = directory.entries[i];
        // A negative parent marks the archive's top level, which merges into the folder holding
        // the archive.
        Folder* parent = item.parent < 0 ? folder : folders[static_cast<size_t>(item.parent)];
        // When a subfolder could not be made, its whole subtree is skipped, as each child then
        // finds a null parent.
        if (!parent)
            continue;
        if (!item.isFile) {
            folders[i] = parent->AddSubfolder(item.name);
            continue;
        }
        auto entry = std::make_unique<FileEntry>();
        // The archive number fills the low bits and the high bit marks compressed data, so archive
        // 3 with compression gives 0x80000003.
        entry->source = number | (item.compressed ? FileEntry::SOURCE_COMPRESSED : 0u);
        entry->offset = item.offset;
        entry->storedLength = item.storedLength;
        entry->size = item.size;
        entry->name = std::move(item.name);
        // Every entry of an archive carries the archive file's time, so against a loose file of
        // the same name the newer of the two wins.
        Offer(parent, std::move(entry), lastWrite);
    }
    return true;
}

int64_t FileSystem::EntryTime(const FileEntry* entry) const {
    // Archived entries report their archive's time without touching the disk.
    if (!entry->IsLoose())
        return archives[entry->Archive()].lastWriteTime;
    int64_t time = 0;
    // A loose file whose time cannot be read counts as 0, so any later entry with a time of 0 or
    // more replaces it.
    if (!Platform::Files().LastWriteTime(HostPath(entry), time))
        return 0;
    return time;
}

void FileSystem::Offer(Folder* folder, std::unique_ptr<FileEntry> entry, int64_t entryTime) {
    entry->folder = folder;
    // The folder is recorded before either branch, since RelativePath and HostPath walk up from
    // it.
    FileEntry* existing = folder->FindFile(entry->name);
    if (!existing) {
        (void)folder->AppendEntry(std::move(entry));
        return;
    }
    // Only a strictly newer entry survives; on a tie the one offered later wins.
    if (EntryTime(existing) > entryTime)
        return;
    // The replaced entry is destroyed here, so pointers to it held elsewhere must not be used
    // afterwards.
    folder->ReplaceEntry(existing, std::move(entry));
}

Folder* FileSystem::FindFolder(Folder* folder, const String& path) const {
    // A null folder or an empty path returns folder unchanged.
    if (!folder || path.IsEmpty())
        return folder;
    std::u16string component;
    for (std::u16string_view part : SplitPath(path.View())) {
        component.assign(part);
        const std::unique_ptr<Folder>* next = folder->subfolders.Get(component.c_str());
        // An empty part, from a doubled or trailing backslash, fails the whole lookup.
        if (!next || part.empty())
            return nullptr;
        folder = next->get();
    }
    return folder;
}

FileEntry* FileSystem::FindFile(Folder* folder, const String& path) const {
    std::u16string_view v = path.View();
    // Splits at the last backslash: data\maps\a.txt resolves the folder data\maps and then looks
    // up a.txt; a path with no backslash names a file in folder itself.
    size_t cut = v.rfind(u'\\');
    std::u16string_view name = v;
    if (cut != std::u16string_view::npos) {
        folder = FindFolder(folder, ToString(v.substr(0, cut)));
        name = v.substr(cut + 1);
    }
    // A trailing backslash leaves an empty name and finds nothing.
    if (!folder || name.empty())
        return nullptr;
    const auto found = folder->fileIndex.find(name);
    return found == folder->fileIndex.end() ? nullptr : folder->files[found->second].get();
}

String FileSystem::RelativePath(const Folder* folder) {
    std::vector<const Folder*> chain;
    // Walks up to, but not including, the root, collecting folders leaf first.
    for (; folder && folder->parent; folder = folder->parent)
        chain.push_back(folder);
    String path;
    // Reversed so the top folder comes first: root, data, maps gives data\maps; the root itself
    // gives an empty path.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.IsEmpty())
            path += u'\\';
        path += (*it)->name;
    }
    return path;
}

String FileSystem::RelativePath(const FileEntry* entry) {
    String path = RelativePath(entry->folder);
    // A file directly in the root gets no leading backslash, just its name.
    if (!path.IsEmpty())
        path += u'\\';
    path += entry->name;
    return path;
}

std::string FileSystem::HostPath(const FileEntry* entry) const {
    return IO::Win32FileStream::HostPath(basePath + RelativePath(entry));
}

std::unique_ptr<IO::Stream> FileSystem::OpenFile(FileEntry* entry, int32_t mode) {
    // Null before Init or for a missing entry, so OpenForRead can pass FindFile's result straight
    // in.
    if (!entry || !root)
        return nullptr;
    if (entry->IsLoose())
        return OpenLoose(entry, mode);
    // Reading an archive entry yields a memory stream holding its whole decoded content.
    if (mode == IO::MODE_READ)
        return OpenArchived(entry);
    // Writing never touches an archive: the entry becomes a loose file at the same place.
    if (!MakeFolders(RelativePath(entry->folder)))
        return nullptr;
    // With the folder chain present on disk and in the tree, the loose file opens at the entry's
    // own relative path.
    auto stream = OpenLoose(entry, mode);
    if (stream) {
        // Only a stream that opened turns the entry loose; on failure the entry still points into
        // its archive.
        entry->source = 0;
        entry->offset = 0;
        entry->storedLength = 0;
        entry->size = 0;
    }
    return stream;
}

std::unique_ptr<IO::Stream> FileSystem::OpenLoose(FileEntry* entry, int32_t mode) {
    auto stream = std::make_unique<IO::Win32FileStream>();
    // The host path is basePath plus the tree path, so the tree and the disk layout must agree.
    if (stream->Open(basePath + RelativePath(entry), mode) != IO::IO_OK)
        return nullptr;
    return stream;
}

std::unique_ptr<IO::Stream> FileSystem::OpenArchived(const FileEntry* entry) {
    const int32_t number = entry->Archive();
    if (number >= archives.Count())
        return nullptr;
    // The decompressor is made on the first compressed entry and then shared by every later read.
    if (entry->IsCompressed() && !decompressor) {
        decompressor.reset(libdeflate_alloc_decompressor());
        if (!decompressor)
            return nullptr;
    }
    const Archive& archive = archives[number];
    // The archive is reopened by its stored host path for each entry read.
    IO::Win32FileStream file;
    if (file.Open(archive.path, IO::MODE_READ) != IO::IO_OK)
        return nullptr;
    return IO::ReadMdf2Entry(file, archive.dataStart, entry->IsCompressed(), entry->offset,
                             entry->storedLength, entry->size, decompressor.get());
}

Folder* FileSystem::MakeFolders(const String& relative) {
    Folder* folder = root.get();
    if (relative.IsEmpty())
        return folder;
    String host = basePath;
    for (std::u16string_view part : SplitPath(relative.View())) {
        String name = ToString(part);
        // Each component must be a plain name, so no step can climb out of basePath.
        if (!IO::IsSafeEntryName(name))
            return nullptr;
        host += name;
        // Each folder is made on disk before the tree gets it; a failure partway keeps the folders
        // already made.
        if (!Platform::Files().MakeFolder(IO::Win32FileStream::HostPath(host)))
            return nullptr;
        host += u'/';
        folder = folder->AddSubfolder(name);
        if (!folder)
            return nullptr;
    }
    return folder;
}

std::unique_ptr<IO::Stream> FileSystem::CreateFile(Folder* folder, const String& name) {
    if (!folder || !root)
        return nullptr;
    // The root's relative path is empty, so the leading backslash produced here is stripped again
    // below.
    String relative = RelativePath(folder);
    relative += u'\\';
    relative += name;
    std::u16string_view v = relative.View();
    if (!v.empty() && v.front() == u'\\')
        v.remove_prefix(1);
    // Every component must be a plain name, so the file lands below basePath.
    for (std::u16string_view part : SplitPath(v)) {
        if (!IO::IsSafeEntryName(ToString(part)))
            return nullptr;
    }
    // name may carry its own folders: for folder data and name saves\slot1, the file is slot1 in
    // data\saves.
    size_t cut = v.rfind(u'\\');
    String fileName = ToString(cut == std::u16string_view::npos ? v : v.substr(cut + 1));
    Folder* target =
        MakeFolders(cut == std::u16string_view::npos ? String() : ToString(v.substr(0, cut)));
    if (!target)
        return nullptr;
    auto stream = std::make_unique<IO::Win32FileStream>();
    // The file is opened before the tree changes, so a failed open adds no entry.
    if (stream->Open(basePath + ToString(v), IO::MODE_WRITE) != IO::IO_OK)
        return nullptr;
    // An existing entry, loose or archived, is reused and turned loose; otherwise a new one is
    // added.
    FileEntry* entry = target->FindFile(fileName);
    if (!entry) {
        auto created = std::make_unique<FileEntry>();
        created->folder = target;
        created->name = fileName;
        entry = created.get();
        if (!target->AppendEntry(std::move(created)))
            return nullptr;
    }
    // Sizes start at zero because nothing has been written through the new stream yet.
    entry->source = 0;
    entry->offset = 0;
    entry->storedLength = 0;
    entry->size = 0;
    return stream;
}

bool FileSystem::ReplaceFile(Folder* folder, const String& name, const void* data, int32_t size) {
    // A negative size, or missing data for a non-empty write, is refused before anything is
    // created.
    if (size < 0 || (!data && size > 0))
        return false;
    const String temporary = name + u".tmp";
    // CreateFile applies its path checks to the temporary name too and enters it in the tree.
    auto stream = CreateFile(folder, temporary);
    if (!stream)
        return false;
    // An empty file skips Write; the data counts as written only when both the write and the flush
    // succeed.
    bool written =
        (size == 0 || stream->Write(data, 0, size) == size) && stream->Flush() == IO::IO_OK;
    // Close is evaluated first, so the stream is closed even when the write already failed.
    written = stream->Close() == IO::IO_OK && written;
    stream.reset();
    // The temporary entry is found again through the tree, since name may include subfolders.
    FileEntry* temp = FindFile(folder, temporary);
    if (!temp)
        return false;
    Folder* target = temp->folder;
    // The host path is taken while the entry is still in the tree.
    const std::string tempHost = HostPath(temp);
    // The temporary file never stays in the tree, whatever happens next.
    target->RemoveEntry(temp);
    if (!written) {
        (void)Platform::Files().Delete(tempHost);
        return false;
    }
    // Only the last component of name is the final file name; its folder is target.
    String finalName = name;
    std::u16string_view v = name.View();
    if (size_t cut = v.rfind(u'\\'); cut != std::u16string_view::npos)
        finalName = ToString(v.substr(cut + 1));
    // A detached entry only supplies HostPath with the final location; it joins the tree below
    // only when no entry of that name exists.
    auto entry = std::make_unique<FileEntry>();
    entry->folder = target;
    entry->name = finalName;
    // A failed rename deletes the temporary and keeps the old file.
    if (!Platform::Files().Rename(tempHost, HostPath(entry.get()))) {
        (void)Platform::Files().Delete(tempHost);
        return false;
    }
    // An existing entry is updated in place, keeping its position and any pointer held to it.
    FileEntry* existing = target->FindFile(finalName);
    if (!existing) {
        existing = entry.get();
        if (!target->AppendEntry(std::move(entry)))
            return false;
    }
    existing->source = 0;
    existing->offset = 0;
    // As for any loose file, the stored length equals the written size.
    existing->storedLength = size;
    existing->size = size;
    return true;
}

std::unique_ptr<IO::Stream> FileSystem::OpenForRead(Folder* folder, const String& name) {
    return OpenFile(FindFile(folder, name), IO::MODE_READ);
}

bool FileSystem::ReadAll(Folder* folder, const String& name, int32_t limit,
                         std::vector<uint8_t>& out) {
    // out is cleared first so every failure below leaves it empty.
    out.clear();
    std::unique_ptr<IO::Stream> stream = OpenForRead(folder, name);
    if (!stream)
        return false;
    const int32_t size = stream->GetSize();
    // The size is checked before allocating, so a file over limit costs no memory.
    if (size < 0 || size > limit) {
        stream->Close();
        return false;
    }
    out.assign(static_cast<size_t>(size), 0);
    // A stream answers a failed read with a count other than the one asked for.
    const int32_t got = size > 0 ? stream->Read(out.data(), 0, size) : 0;
    stream->Close();
    // A short read clears out again, so a caller never sees partial content.
    if (got != size) {
        out.clear();
        return false;
    }
    return true;
}

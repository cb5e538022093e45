// Feeds arbitrary bytes to the archive code twice: straight to the directory reader and entry
// decoder, and as an ".mdf" file in an in-memory program folder that the file tree mounts and
// then reads entry by entry.

#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2.h"
#include "platform/files/MemoryFiles.h"

#include <cstdlib>
#include <libdeflate.h>

namespace {

// Walks the mounted tree recursively and aborts if it goes deeper than the archive reader's own
// depth limit allows.
void Walk(FileSystem& files, Folder* folder, int depth) {
    if (depth > IO::Mdf2::MAX_DEPTH + 1)
        std::abort();
    for (int32_t i = 0; i < folder->FileCount(); ++i) {
        FileEntry* entry = folder->FileAt(i);
        if (!IO::IsSafeEntryName(entry->name) || entry->storedLength < 0)
            std::abort();
        auto stream = files.OpenFile(entry, IO::MODE_READ);
        // A refused open gives a null stream and is accepted, but a stream that does open must
        // have the entry's declared size.
        if (stream && stream->GetSize() != entry->size)
            std::abort();
    }
    for (int32_t i = 0; i < folder->SubfolderCount(); ++i)
        Walk(files, folder->SubfolderAt(i), depth + 1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    IO::Mdf2Directory directory;
    if (IO::ReadMdf2Directory(data, size, directory) == IO::Mdf2Status::Ok) {
        // A single decompressor serves every entry of this pass and is freed once the loop ends.
        libdeflate_decompressor* d = libdeflate_alloc_decompressor();
        IO::MemoryStream source;
        (void)source.Attach(data, static_cast<int32_t>(size));
        for (const IO::Mdf2Entry& entry : directory.entries) {
            if (!entry.isFile)
                continue;
            auto content = IO::ReadMdf2Entry(source, directory.dataStart, entry.compressed,
                                             entry.offset, entry.storedLength, entry.size, d);
            // A null result means the entry was refused; decoded content must match the declared
            // size.
            if (content && content->GetSize() != entry.size)
                std::abort();
        }
        libdeflate_free_decompressor(d);
    }

    Platform::MemoryFiles memory;
    memory.Put("/game/a.mdf", std::vector<uint8_t>(data, data + size), 5);
    // Routes Platform file access to the in-memory folder, so the FileSystem below mounts the
    // archive from these bytes.
    Platform::SetFiles(&memory);
    {
        // The inner scope destroys the tree and its streams before the backend is detached and its
        // handles counted.
        FileSystem files(String(u"/game/"));
        if (files.Init() == IO::IO_OK)
            Walk(files, files.Root(), 0);
    }
    Platform::SetFiles(nullptr);
    // Every handle opened through the mounted tree must have been closed by now.
    if (memory.OpenHandles() != 0)
        std::abort();
    return 0;
}

// datapack ls / pack / extract: the MDF2 archives of the data packs.

#include "engine/io/Mdf2.h"
#include "engine/io/Mdf2Writer.h"
#include "engine/io/Win32FileStream.h"
#include "platform/files/FileBackend.h"
#include "tools/common/CommandLine.h"

#include <cstdio>
#include <libdeflate.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using Tool::Args;
using Tool::Fail;

// The path of an entry inside the archive, its folders joined with sep.
std::string EntryPath(const IO::Mdf2Directory& directory, size_t index, char sep) {
    // Walks from the entry up through its parent links until the index goes negative, collecting
    // entries leaf first, then joins them from the top. For example, raw.bin under sub under
    // Images becomes "Images\sub\raw.bin" with '\\'.
    std::vector<const IO::Mdf2Entry*> chain;
    for (int32_t i = static_cast<int32_t>(index); i >= 0;
         i = directory.entries[static_cast<size_t>(i)].parent)
        chain.push_back(&directory.entries[static_cast<size_t>(i)]);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (!path.empty())
            path += sep;
        path += (*it)->name.ToUtf8();
    }
    return path;
}

// Opens an archive and reads its directory; on failure returns the message to print.
std::string ReadDirectory(const std::string& path, IO::Win32FileStream& file,
                          IO::Mdf2Directory& directory) {
    if (file.Open(String::FromUtf8(path), IO::MODE_READ) != IO::IO_OK)
        return "cannot open " + path;
    // A negative size means the stream could not report it.
    int32_t size = file.GetSize();
    if (size < 0)
        return "cannot read " + path;
    // Damaged, and any status not listed, ends at the final return below.
    switch (IO::ReadMdf2Directory(file, size, directory)) {
    case IO::Mdf2Status::Ok:
        return {};
    case IO::Mdf2Status::NotArchive:
        return path + " is not an MDF2 archive";
    case IO::Mdf2Status::Refused:
        return path + " is flagged as refused";
    case IO::Mdf2Status::Damaged:
        break;
    }
    return path + " is damaged (truncated, inconsistent or holding an unsafe name)";
}

int RunLs(Args args) {
    // ls takes no options with a value, so every argument that is not a --flag counts as
    // positional.
    std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 1)
        return Fail("usage: ls ARCHIVE");
    IO::Win32FileStream file;
    IO::Mdf2Directory directory;
    std::string problem = ReadDirectory(pos[0], file, directory);
    if (!problem.empty())
        return Fail(problem);
    for (size_t i = 0; i < directory.entries.size(); ++i) {
        const IO::Mdf2Entry& entry = directory.entries[i];
        // Folder entries are skipped, so only files are listed.
        if (!entry.isFile)
            continue;
        std::printf("%s\t%d\t%d\t%c\n", EntryPath(directory, i, '\\').c_str(), entry.size,
                    entry.storedLength, entry.compressed ? 'z' : '-');
    }
    // Flushing and checking stdout means a listing that could not be written fails with status 1.
    return std::fflush(stdout) == 0 ? 0 : Fail("cannot write the listing");
}

int RunPack(Args args) {
    // "-o" is listed so that the archive path is not taken as a second source folder.
    std::vector<std::string> pos = Tool::Positional(args, {"-o"});
    std::string output;
    if (pos.size() != 1 || !Tool::Option(args, "-o", output))
        return Fail("usage: pack DIR -o ARCHIVE [--compress]");
    IO::Mdf2Writer writer;
    std::string error;
    // WriteFile is not attempted when AddTree fails; whichever call fails fills error.
    if (!writer.AddTree(pos[0], Tool::HasFlag(args, "--compress"), error) ||
        !writer.WriteFile(output, error))
        return Fail(error);
    return 0;
}

int RunExtract(Args args) {
    std::vector<std::string> pos = Tool::Positional(args, {});
    if (pos.size() != 2)
        return Fail("usage: extract ARCHIVE DIR");
    IO::Win32FileStream file;
    IO::Mdf2Directory directory;
    std::string problem = ReadDirectory(pos[0], file, directory);
    if (!problem.empty())
        return Fail(problem);
    std::string base = pos[1];
    // Trailing slashes are trimmed but a lone "/" is kept, so "out//" becomes "out" and each path
    // below joins with a single slash.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    if (!Platform::Files().MakeFolder(base))
        return Fail("cannot create " + base);
    // The deleter frees the decompressor on every return path of the loop below.
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> decompressor(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!decompressor)
        return Fail("out of memory");
    // Entry names were checked by the directory reader (no "..", separators or NUL), so every
    // path built here stays below base.
    for (size_t i = 0; i < directory.entries.size(); ++i) {
        const IO::Mdf2Entry& entry = directory.entries[i];
        const std::string inside = EntryPath(directory, i, '/');
        const std::string host = base + "/" + inside;
        // Folder entries are created as folders, so empty folders from the archive are created
        // too.
        if (!entry.isFile) {
            if (!Platform::Files().MakeFolder(host))
                return Fail("cannot create " + host);
            continue;
        }
        // Reads the entry at its offset from dataStart, inflating it when flagged compressed; an
        // empty result means the entry is damaged.
        auto content = IO::ReadMdf2Entry(file, directory.dataStart, entry.compressed, entry.offset,
                                         entry.storedLength, entry.size, decompressor.get());
        if (!content)
            return Fail("damaged entry " + EntryPath(directory, i, '\\'));
        IO::Win32FileStream out;
        if (out.Open(String::FromUtf8(host), IO::MODE_WRITE) != IO::IO_OK)
            return Fail("cannot create " + host);
        const int32_t size = content->GetSize();
        // Write is skipped for an empty file, which Open has already created, and the Close result
        // is checked as well.
        if ((size > 0 && out.Write(content->GetData(), 0, size) != size) ||
            out.Close() != IO::IO_OK)
            return Fail("cannot write " + host);
    }
    return 0;
}

// These static objects register the three subcommands with the tool when the program starts.
const Tool::Command ls{"ls", "ARCHIVE",
                       "list the files of an archive: path, size, stored length, z or -", RunLs};
const Tool::Command pack{"pack", "DIR -o ARCHIVE [--compress]",
                         "write the files below DIR into an archive", RunPack};
const Tool::Command extract{"extract", "ARCHIVE DIR", "write the files of an archive below DIR",
                            RunExtract};

} // namespace

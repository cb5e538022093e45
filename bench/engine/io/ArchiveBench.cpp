// Archive costs: mounting a large directory, finding a file in a big folder, and opening a
// compressed picture-sized entry (libdeflate into the known size, with zlib's uncompress of the
// same bytes beside it for reference).

#include "engine/core/Bytes.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Mdf2.h"
#include "engine/io/Mdf2Writer.h"
#include "platform/files/MemoryFiles.h"

#include <benchmark/benchmark.h>
#include <libdeflate.h>
#include <zlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A folder under the temporary folder for the benchmark's files; removed at exit.
class ScratchDir {
public:
    // mkdtemp rewrites the X's in place. If it fails, path stays empty and the files land wherever
    // that empty path leads.
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-bench-XXXXXX");
        if (::mkdtemp(pattern.data()))
            path = pattern;
    }
    // The error_code overload keeps clean-up from throwing out of a destructor.
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Every entry has different contents, whose length grows with the number of digits in i.
std::vector<uint8_t> SmallFile(int i) {
    std::string text = "entry " + std::to_string(i) + " of the benchmark archive";
    return {text.begin(), text.end()};
}

// The number is zero-padded to four digits, so ("file", 7) becomes "file0007.mgf".
String NumberedName(const char* prefix, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s%04d.mgf", prefix, i);
    return String(name);
}

// A 480 x 640 RGB565 picture with smooth gradients, flat areas and some grain: roughly how our
// artwork compresses (a 600 KB picture stored in about 300 KB).
std::vector<uint8_t> PictureLike() {
    std::vector<uint8_t> pixels;
    pixels.reserve(480 * 640 * 2);
    ByteWriter out(pixels);
    uint32_t noise = 12345;
    for (int y = 0; y < 640; ++y) {
        for (int x = 0; x < 480; ++x) {
            noise = noise * 1103515245u + 12345u;
            int grain = static_cast<int>((noise >> 16) & 15);
            int r = (x / 15 + ((y / 80) % 2 ? 0 : grain)) & 31;
            int g = ((x + y) / 10 + grain) & 63;
            int b = ((y / 20) + (grain >> 1)) & 31;
            // Every third 60 x 60 block along the diagonals is one flat colour, which gives the
            // compressor long repeats.
            if ((x / 60 + y / 60) % 3 == 0) {
                r = 4;
                g = 40;
                b = 20;
            }
            auto pixel = static_cast<uint16_t>((r << 11) | (g << 5) | b);
            out.U16(pixel);
        }
    }
    // This holds 480 * 640 * 2 = 614400 bytes.
    return pixels;
}

// Any write failure aborts, so a benchmark never runs on a partial archive.
void WriteArchiveFile(const IO::Mdf2Writer& writer, const std::filesystem::path& file) {
    std::string error;
    if (!writer.WriteFile(file.string(), error))
        std::abort();
}

// The same 5,000 entries spread over 50 folders of 100 and in one flat folder of 5,000, side by
// side: each offered entry is checked against the names already in its folder, and that check
// must not grow with the folder, so the flat mount stays close to the spread one.
void BM_Mount5000Entries(benchmark::State& state) {
    ScratchDir dir;
    IO::Mdf2Writer writer;
    // The argument sets the folder size. i / perFolder picks the folder, so with 100 entry 250
    // goes to Folder0002, and with 5000 every entry goes to Folder0000.
    const auto perFolder = static_cast<int>(state.range(0));
    for (int i = 0; i < 5000; ++i) {
        String path = NumberedName("Folder", i / perFolder) + u"\\" + NumberedName("file", i);
        if (!writer.AddFile(path, SmallFile(i), false))
            std::abort();
    }
    // The archive is written once. Only mounting it is timed.
    WriteArchiveFile(writer, dir.path / "data.mdf");
    for (auto _ : state) {
        // Each iteration mounts from scratch, including constructing and calling Init, and
        // requires exactly one archive to be found.
        FileSystem files(String::FromUtf8(dir.path.string()));
        if (files.Init() != IO::IO_OK || files.ArchiveCount() != 1)
            std::abort();
        benchmark::DoNotOptimize(files.Root());
    }
    // Counting 5000 items per iteration reports entries mounted per second.
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_Mount5000Entries)
    ->ArgName("files_per_folder")
    ->Arg(100)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond);

void BM_FindFileIn1000(benchmark::State& state) {
    Platform::MemoryFiles memory;
    IO::Mdf2Writer writer;
    for (int i = 0; i < 1000; ++i) {
        if (!writer.AddFile(String(u"Images\\") + NumberedName("pic", i), SmallFile(i), false))
            std::abort();
    }
    std::vector<uint8_t> bytes;
    std::string error;
    if (!writer.Write(bytes, error))
        std::abort();
    // The archive exists only in memory under /game/, and SetFiles sends file access there. It is
    // reset to null at the end so later benchmarks read real files again.
    memory.Put("/game/data.mdf", std::move(bytes), 1);
    Platform::SetFiles(&memory);
    FileSystem files(String(u"/game/"));
    if (files.Init() != IO::IO_OK)
        std::abort();
    // The arguments 0, 500 and 999 look up the first, middle and last of the 1000 names.
    const String wanted =
        String(u"Images\\") + NumberedName("pic", static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(files.FindFile(files.Root(), wanted));
    // After timing, the lookup must have found the entry, or the run aborts.
    if (!files.FindFile(files.Root(), wanted))
        std::abort();
    Platform::SetFiles(nullptr);
}
BENCHMARK(BM_FindFileIn1000)->Arg(0)->Arg(500)->Arg(999);

struct PictureArchive {
    ScratchDir dir;
    std::vector<uint8_t> raw = PictureLike();
    std::vector<uint8_t> packed;
    FileSystem* files = nullptr;

    // Members are built in declaration order, so dir and raw are ready before this body uses them.
    PictureArchive() {
        IO::Mdf2Writer writer;
        // The picture is added with the flag set to true, and BM_OpenFileInflatePicture later
        // requires the entry to be compressed.
        if (!writer.AddFile(u"Images\\picture.mgf", raw, true))
            std::abort();
        WriteArchiveFile(writer, dir.path / "data.mdf");
        // This is level-9 zlib compression, done separately from the archive for the two reference
        // inflates. The buffer is sized to the bound, then cut to the actual output size.
        libdeflate_compressor* c = libdeflate_alloc_compressor(9);
        packed.resize(libdeflate_zlib_compress_bound(c, raw.size()));
        packed.resize(
            libdeflate_zlib_compress(c, raw.data(), raw.size(), packed.data(), packed.size()));
        libdeflate_free_compressor(c);
    }
};

// This is built once and shared, so all three picture benchmarks inflate the same source.
PictureArchive& Picture() {
    static PictureArchive picture;
    return picture;
}

void BM_OpenFileInflatePicture(benchmark::State& state) {
    PictureArchive& picture = Picture();
    // Mounting and the lookup happen once. Only OpenFile, which inflates the entry, is timed.
    FileSystem files(String::FromUtf8(picture.dir.path.string()));
    if (files.Init() != IO::IO_OK)
        std::abort();
    FileEntry* entry = files.FindFile(files.Root(), u"Images\\picture.mgf");
    if (!entry || !entry->IsCompressed())
        std::abort();
    for (auto _ : state) {
        auto stream = files.OpenFile(entry, IO::MODE_READ);
        // The opened stream must report the full 614400-byte size.
        if (!stream || stream->GetSize() != static_cast<int32_t>(picture.raw.size()))
            std::abort();
        benchmark::DoNotOptimize(stream.get());
    }
    // This reports the archive's own stored size, which can differ from the reference stream
    // compressed in this process.
    state.counters["stored_KB"] = static_cast<double>(entry->storedLength) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.raw.size()));
}
BENCHMARK(BM_OpenFileInflatePicture)->Unit(benchmark::kMicrosecond);

void BM_InflatePictureLibdeflate(benchmark::State& state) {
    PictureArchive& picture = Picture();
    std::vector<uint8_t> out(picture.raw.size());
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        // Passing null for the actual size makes libdeflate succeed only if the output exactly
        // fills the buffer.
        if (libdeflate_zlib_decompress(d, picture.packed.data(), picture.packed.size(), out.data(),
                                       out.size(), nullptr) != LIBDEFLATE_SUCCESS)
            std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    libdeflate_free_decompressor(d);
    state.counters["stored_KB"] = static_cast<double>(picture.packed.size()) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.raw.size()));
}
BENCHMARK(BM_InflatePictureLibdeflate)->Unit(benchmark::kMicrosecond);

void BM_InflatePictureZlibUncompress(benchmark::State& state) {
    PictureArchive& picture = Picture();
    std::vector<uint8_t> out(picture.raw.size());
    for (auto _ : state) {
        // uncompress reads the buffer size from size and writes back the bytes it produced, which
        // must equal the full picture.
        uLongf size = out.size();
        if (uncompress(out.data(), &size, picture.packed.data(), picture.packed.size()) != Z_OK ||
            size != out.size())
            std::abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["stored_KB"] = static_cast<double>(picture.packed.size()) / 1024.0;
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(picture.raw.size()));
}
BENCHMARK(BM_InflatePictureZlibUncompress)->Unit(benchmark::kMicrosecond);

} // namespace

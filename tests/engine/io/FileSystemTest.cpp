/*
 * Checks how FileSystem merges loose files under a base folder with MDF2 archives found there into
 * one tree of folders and file entries. It also checks how reads pick between twins and how writes
 * turn entries into loose files. Each test lays out files first, either with Mdf2Writer or byte by
 * byte, and then calls Init. The scan happens there, so anything written later is not in the tree.
 * Results are checked through FindFile and FindFolder, reads through OpenForRead and ReadAll, and
 * writes through CreateFile, OpenFile and ReplaceFile, both on disk and in the tree. Two tests run
 * without the fixture, taking the base from the executable's path, real or in-memory.
 */
#include "engine/io/FileSystem.h"

#include "engine/core/Bytes.h"

#include "engine/io/Mdf2.h"
#include "engine/io/Mdf2Writer.h"
#include "platform/files/MemoryFiles.h"
#include "tests/common/ScopedFiles.h"
#include "tests/common/TempFolder.h"
#include "tests/engine/io/StreamText.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace IO;
using TestSupport::ReadText;
using TestSupport::SetAge;
using TestSupport::TempFolder;
using TestSupport::WriteBytes;
using TestSupport::WriteFile;

namespace {

// Copies the characters as raw bytes, with no terminator, so a string literal's length is the
// entry's size.
std::vector<uint8_t> Bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

// An archive file holding the given (path, content, compressed) entries.
struct Item {
    // Archive paths use a backslash between folders, as FindFile does.
    const char16_t* path;
    std::string content;
    bool compress;
};

// The ASSERTs here only return from this helper, so a test calling it goes on and fails later on
// its own checks.
void WriteArchive(const std::filesystem::path& file, std::initializer_list<Item> items) {
    Mdf2Writer writer;
    for (const Item& item : items)
        ASSERT_TRUE(writer.AddFile(item.path, Bytes(item.content), item.compress));
    std::filesystem::create_directories(file.parent_path());
    std::string error;
    ASSERT_TRUE(writer.WriteFile(file.string(), error)) << error;
}

// Gives "<missing>" when nothing opens, so a failed lookup shows up as a readable mismatch instead
// of a null dereference.
std::string Read(FileSystem& fs, const char16_t* path) {
    auto stream = fs.OpenForRead(fs.Root(), path);
    return stream ? ReadAll(*stream) : std::string("<missing>");
}

class FileSystemTest : public ::testing::Test {
protected:
    // Builds the FileSystem only when called, after the test has written its files, because Init
    // is what scans the base folder; EXPECT instead of ASSERT lets a failing Init still return the
    // object.
    FileSystem& Init() {
        fs = std::make_unique<FileSystem>(String::FromUtf8(dir.Base()));
        EXPECT_EQ(fs->Init(), IO_OK);
        return *fs;
    }

    TempFolder dir;
    // Declared after dir, so it is destroyed before the TempFolder it points into.
    std::unique_ptr<FileSystem> fs;
};

TEST_F(FileSystemTest, MergesLooseFilesAndArchivesIntoOneTree) {
    WriteFile(dir.Path() / "XML" / "loose.xml", "<loose/>");
    WriteArchive(dir.Path() / "data.mdf", {{u"Images\\pic.mgf", std::string(5000, 'p'), true},
                                           {u"XML\\packed.xml", "<packed/>", false}});
    WriteArchive(dir.Path() / "sub" / "inner.mdf", {{u"deep\\x.txt", "inner", true}});
    FileSystem& files = Init();

    // Only the two .mdf files count as archives; the loose XML file does not.
    EXPECT_EQ(files.ArchiveCount(), 2);
    EXPECT_EQ(Read(files, u"XML\\loose.xml"), "<loose/>");
    EXPECT_EQ(Read(files, u"XML\\packed.xml"), "<packed/>");
    EXPECT_EQ(Read(files, u"Images\\pic.mgf"), std::string(5000, 'p'));
    // An archive mounts into the folder where it lies.
    EXPECT_EQ(Read(files, u"sub\\deep\\x.txt"), "inner");
    // inner.mdf lies in "sub", so its entries exist only under "sub", never at the root.
    EXPECT_EQ(files.FindFile(files.Root(), u"deep\\x.txt"), nullptr);
    // The archives themselves are no entries; names are exact and case-sensitive.
    EXPECT_EQ(files.FindFile(files.Root(), u"data.mdf"), nullptr);
    EXPECT_EQ(files.FindFile(files.Root(), u"images\\pic.mgf"), nullptr);
    EXPECT_EQ(files.FindFile(files.Root(), u"Images\\Pic.mgf"), nullptr);
    // A trailing or doubled separator names no entry; there is no normalising of empty path parts.
    EXPECT_EQ(files.FindFile(files.Root(), u"Images\\"), nullptr);
    EXPECT_EQ(files.FindFolder(files.Root(), u"Images\\\\"), nullptr);

    Folder* images = files.FindFolder(files.Root(), u"Images");
    ASSERT_NE(images, nullptr);
    // An empty path resolves to the folder it starts from.
    EXPECT_EQ(files.FindFolder(files.Root(), u""), files.Root());
    FileEntry* pic = files.FindFile(images, u"pic.mgf");
    ASSERT_NE(pic, nullptr);
    EXPECT_FALSE(pic->IsLoose());
    EXPECT_TRUE(pic->IsCompressed());
    // size is the uncompressed length, 5000, not the length stored in the archive.
    EXPECT_EQ(pic->size, 5000);
    EXPECT_EQ(FileSystem::RelativePath(pic), String(u"Images\\pic.mgf"));
    FileEntry* loose = files.FindFile(files.Root(), u"XML\\loose.xml");
    ASSERT_NE(loose, nullptr);
    EXPECT_TRUE(loose->IsLoose());
    // 8 is the length of "<loose/>" on disk.
    EXPECT_EQ(loose->size, 8);

    // A second Init is refused and does not rescan, so the archive count stays at 2.
    EXPECT_EQ(files.Init(), IO_ALREADY_INITIALISED);
    EXPECT_EQ(files.ArchiveCount(), 2);
}

struct MergeCase {
    const char* archiveName; // decides whether the archive is scanned before or after "Images"
    // Ages are relative; a more negative value is older, so in the first row the loose file at -10
    // is newer than the archive at -100 and wins.
    int looseAge;
    int archiveAge;
    const char* winner;
};

// On equal ages the twin met later in the scan wins: with "A.mdf" the loose file in "Images" comes
// later, with "data.mdf" the archive does.
TEST_F(FileSystemTest, NewerTwinWinsAndLaterOneOnATie) {
    // "A.mdf" sorts before the folder "Images", "data.mdf" after it.
    const MergeCase cases[] = {
        {"A.mdf", -10, -100, "loose"},   {"data.mdf", -10, -100, "loose"},
        {"A.mdf", -100, -10, "archive"}, {"data.mdf", -100, -10, "archive"},
        {"A.mdf", -50, -50, "loose"},    {"data.mdf", -50, -50, "archive"},
    };
    for (const MergeCase& c : cases) {
        // A fresh base per case, so an archive from an earlier case is never mounted again.
        TempFolder base;
        WriteFile(base.Path() / "Images" / "pic.mgf", "loose");
        WriteArchive(base.Path() / c.archiveName, {{u"Images\\pic.mgf", "archive", true}});
        // Ages are set after all writes, since writing the files would change their times again.
        SetAge(base.Path() / "Images" / "pic.mgf", c.looseAge);
        SetAge(base.Path() / c.archiveName, c.archiveAge);
        FileSystem files(String::FromUtf8(base.Base()));
        ASSERT_EQ(files.Init(), IO_OK);
        EXPECT_EQ(Read(files, u"Images\\pic.mgf"), c.winner)
            << c.archiveName << " loose " << c.looseAge << " archive " << c.archiveAge;
        Folder* images = files.FindFolder(files.Root(), u"Images");
        ASSERT_NE(images, nullptr);
        // Twins merge into one entry; the loser is not kept as a second file.
        EXPECT_EQ(images->FileCount(), 1);
    }
}

// Both archives are equally old, so the later-mounted b.mdf wins even though its entry is
// compressed and a's is not.
TEST_F(FileSystemTest, EquallyOldArchivesLaterMountedWins) {
    WriteArchive(dir.Path() / "a.mdf", {{u"same.txt", "from a", false}});
    WriteArchive(dir.Path() / "b.mdf", {{u"same.txt", "from b", true}});
    SetAge(dir.Path() / "a.mdf", -30);
    SetAge(dir.Path() / "b.mdf", -30);
    FileSystem& files = Init();
    EXPECT_EQ(Read(files, u"same.txt"), "from b");
}

// The empty entry's offset equals the end of the data area, which must still open as a valid empty
// stream.
TEST_F(FileSystemTest, ZeroLengthEntryAtTheEndIsAnEmptyStream) {
    WriteArchive(dir.Path() / "data.mdf", {{u"a.txt", "abc", false}, {u"empty.dat", "", false}});
    FileSystem& files = Init();
    auto stream = files.OpenForRead(files.Root(), u"empty.dat");
    ASSERT_TRUE(stream);
    EXPECT_EQ(stream->GetSize(), 0);
    EXPECT_TRUE(stream->AtEnd());
    EXPECT_EQ(Read(files, u"a.txt"), "abc");
}

TEST_F(FileSystemTest, WritingGoesToALooseFileThatLaterReadsSee) {
    WriteArchive(dir.Path() / "data.mdf", {{u"settings.dat", "archived", true},
                                           {u"Images\\pic.mgf", "archived pic", false}});
    FileSystem& files = Init();
    FileEntry* settings = files.FindFile(files.Root(), u"settings.dat");
    ASSERT_NE(settings, nullptr);
    ASSERT_FALSE(settings->IsLoose());

    // CreateFile on an archived entry writes a loose file at the same relative path instead of
    // touching the archive.
    auto out = files.CreateFile(files.Root(), u"settings.dat");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->Write("fresh", 0, 5), 5);
    // Closes the stream before the file on disk is read back.
    out.reset();
    EXPECT_EQ(ReadText(dir.Path() / "settings.dat"), "fresh");
    // The same FileEntry object is reused and flipped to loose, so pointers already handed out
    // stay valid.
    EXPECT_EQ(files.FindFile(files.Root(), u"settings.dat"), settings);
    EXPECT_TRUE(settings->IsLoose());
    EXPECT_EQ(Read(files, u"settings.dat"), "fresh");

    // Opening an archived entry for writing turns it into a loose file too.
    FileEntry* pic = files.FindFile(files.Root(), u"Images\\pic.mgf");
    ASSERT_NE(pic, nullptr);
    auto picOut = files.OpenFile(pic, MODE_WRITE);
    ASSERT_TRUE(picOut);
    EXPECT_EQ(picOut->Write("new pic", 0, 7), 7);
    picOut.reset();
    EXPECT_TRUE(pic->IsLoose());
    EXPECT_EQ(ReadText(dir.Path() / "Images" / "pic.mgf"), "new pic");
    EXPECT_EQ(Read(files, u"Images\\pic.mgf"), "new pic");

    // Folders are made on disk and in the tree as needed.
    auto nested = files.CreateFile(files.Root(), u"Saves\\slot1.dat");
    ASSERT_TRUE(nested);
    nested.reset();
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "Saves" / "slot1.dat"));
    Folder* saves = files.FindFolder(files.Root(), u"Saves");
    ASSERT_NE(saves, nullptr);
    EXPECT_NE(files.FindFile(saves, u"slot1.dat"), nullptr);
    // A path relative to a non-root folder resolves under that folder on disk too.
    auto inFolder = files.CreateFile(saves, u"slot2.dat");
    ASSERT_TRUE(inFolder);
    EXPECT_TRUE(std::filesystem::is_regular_file(dir.Path() / "Saves" / "slot2.dat"));
}

TEST_F(FileSystemTest, ReplaceFileSwapsInTheWholeNewContent) {
    WriteArchive(dir.Path() / "data.mdf", {{u"Saves\\settings.dat", "archived", true}});
    FileSystem& files = Init();
    Folder* saves = files.FindFolder(files.Root(), u"Saves");
    ASSERT_NE(saves, nullptr);
    FileEntry* settings = files.FindFile(saves, u"settings.dat");
    ASSERT_NE(settings, nullptr);
    // One call names the file relative to its folder, the other by a path from the root; both
    // reach the same entry.
    ASSERT_TRUE(files.ReplaceFile(saves, u"settings.dat", "first", 5));
    ASSERT_TRUE(files.ReplaceFile(files.Root(), u"Saves\\settings.dat", "second!", 7));
    EXPECT_EQ(ReadText(dir.Path() / "Saves" / "settings.dat"), "second!");
    // No ".tmp" file is left beside the target, and the folder still holds one entry.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "Saves" / "settings.dat.tmp"));
    EXPECT_EQ(files.FindFile(saves, u"settings.dat"), settings);
    EXPECT_TRUE(settings->IsLoose());
    EXPECT_EQ(saves->FileCount(), 1);
    EXPECT_EQ(Read(files, u"Saves\\settings.dat"), "second!");
    // A parent reference is refused, and nothing is written next to the base.
    EXPECT_FALSE(files.ReplaceFile(files.Root(), u"..\\settings.dat", "x", 1));
    EXPECT_FALSE(std::filesystem::exists(dir.Path().parent_path() / "settings.dat"));
}

TEST_F(FileSystemTest, CreateFileRefusesPathsLeavingTheBase) {
    std::filesystem::create_directories(dir.Path() / "inner");
    // The base is "inner", so any escape through ".." would land in dir, where the later checks
    // look.
    FileSystem files(String::FromUtf8((dir.Path() / "inner").string()));
    ASSERT_EQ(files.Init(), IO_OK);
    String nul;
    const char16_t withNul[] = {u'a', 0, u'b'};
    // Assign with an explicit length keeps the embedded NUL, which a string literal would cut off.
    nul.Assign(withNul, 3);
    const String names[] = {u"..\\escaped.txt",
                            u"a\\..\\..\\escaped.txt",
                            u"../escaped.txt",
                            u"a/b.txt",
                            u"",
                            u"dir\\",
                            u".",
                            u"x\\\\y",
                            nul};
    for (const String& name : names)
        EXPECT_FALSE(files.CreateFile(files.Root(), name)) << name.ToUtf8();
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "escaped.txt"));
    // The name "a\\..\\..\\escaped.txt" is refused before any folder for "a" is made.
    EXPECT_FALSE(std::filesystem::exists(dir.Path() / "inner" / "a"));
    // No refused name leaves anything behind in the base.
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path() / "inner"));
}

TEST_F(FileSystemTest, BadArchivesAreIgnoredAndTheScanGoesOn) {
    // A file with the .mdf extension that is no archive is skipped and not listed as an entry
    // either.
    WriteFile(dir.Path() / "text.mdf", "just some text, no archive");
    WriteFile(dir.Path() / "ok.txt", "ok");
    WriteArchive(dir.Path() / "good.mdf", {{u"good.txt", "good", true}});
    // An archive with a hostile name is left out entirely, even its harmless entries.
    std::vector<uint8_t> hostile = {'M', 'D', 'F', '2', 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0};
    ByteWriter w(hostile);
    // Each entry is written as name length, UTF-16 units, the file flag, an offset and a size of
    // 1; the "xy" data gives both entries one byte each.
    auto entry = [&](std::u16string_view name, uint32_t offset) {
        w.U16(static_cast<uint16_t>(name.size()));
        for (char16_t c : name)
            w.U16(c);
        w.U16(Mdf2::ENTRY_FILE);
        w.U32(offset);
        w.U32(1);
    };
    entry(u"harmless.txt", 0);
    // One unsafe name makes the whole archive refused, which is why "harmless.txt" is expected to
    // be missing.
    entry(u"..", 1);
    w.Bytes("xy", 2);
    WriteBytes(dir.Path() / "hostile.mdf", hostile);
    // The refused flag hides an otherwise good archive.
    Mdf2Writer refusedWriter;
    ASSERT_TRUE(refusedWriter.AddFile(u"refused.txt", Bytes("r"), false));
    std::vector<uint8_t> refused;
    std::string error;
    ASSERT_TRUE(refusedWriter.Write(refused, error));
    refused[6] = 1; // archiveFlags right after an empty label
    WriteBytes(dir.Path() / "refused.mdf", refused);
    // A compressed entry whose data is damaged is listed but does not open.
    Mdf2Writer corruptWriter;
    ASSERT_TRUE(corruptWriter.AddFile(u"corrupt.bin", Bytes(std::string(4000, 'c')), true));
    std::vector<uint8_t> corrupt;
    ASSERT_TRUE(corruptWriter.Write(corrupt, error));
    // Flips one byte near the end of the archive; the entry must stay listed, so the damage is
    // expected to hit only its data, not the directory.
    corrupt[corrupt.size() - 8] ^= 0x55;
    WriteBytes(dir.Path() / "corrupt.mdf", corrupt);

    FileSystem& files = Init();
    EXPECT_EQ(Read(files, u"ok.txt"), "ok");
    EXPECT_EQ(Read(files, u"good.txt"), "good");
    EXPECT_EQ(files.FindFile(files.Root(), u"text.mdf"), nullptr);
    EXPECT_EQ(files.FindFile(files.Root(), u"harmless.txt"), nullptr);
    EXPECT_EQ(files.FindFile(files.Root(), u"refused.txt"), nullptr);
    ASSERT_NE(files.FindFile(files.Root(), u"corrupt.bin"), nullptr);
    // A listed entry whose data fails to decompress gives no stream, instead of garbage content.
    EXPECT_FALSE(files.OpenForRead(files.Root(), u"corrupt.bin"));
}

TEST_F(FileSystemTest, TruncatedArchiveFilesMountCleanlyOrNotAtAll) {
    Mdf2Writer writer;
    ASSERT_TRUE(writer.AddFile(u"F\\a.txt", Bytes(std::string(300, 'a')), true));
    ASSERT_TRUE(writer.AddFile(u"F\\b.txt", Bytes("bbbb"), false));
    ASSERT_TRUE(writer.AddFile(u"c.txt", Bytes(std::string(200, 'c')), true));
    std::vector<uint8_t> full;
    std::string error;
    ASSERT_TRUE(writer.Write(full, error));
    const std::pair<const char16_t*, std::string> expected[] = {
        {u"F\\a.txt", std::string(300, 'a')},
        {u"F\\b.txt", "bbbb"},
        {u"c.txt", std::string(200, 'c')}};
    // Every prefix length from 0 up to and including the whole archive is mounted, each time by a
    // fresh FileSystem; Init must still succeed however the archive is cut.
    for (size_t length = 0; length <= full.size(); ++length) {
        WriteBytes(
            dir.Path() / "cut.mdf",
            std::vector<uint8_t>(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
        FileSystem files(String::FromUtf8(dir.Base()));
        ASSERT_EQ(files.Init(), IO_OK);
        for (const auto& [path, content] : expected) {
            // Every entry either reads back whole or does not open.
            auto stream = files.OpenForRead(files.Root(), path);
            if (stream) {
                EXPECT_EQ(ReadAll(*stream), content) << length;
            } else {
                // Only a cut archive may fail to open an entry; at full length all three must read
                // back.
                EXPECT_LT(length, full.size());
            }
        }
    }
}

TEST(FileSystem, RunsOverTheInMemoryBackend) {
    Platform::MemoryFiles memory;
    memory.SetExecutablePath("/game/cogitarn");
    // The third Put argument is 1 for the loose file and 2 for the archive; the archived content
    // is expected to win, in line with the newer-twin rule.
    memory.Put("/game/cogitarn", Bytes("elf"), 1);
    memory.Put("/game/XML/old.xml", Bytes("loose but old"), 1);
    Mdf2Writer writer;
    ASSERT_TRUE(writer.AddFile(u"XML\\old.xml", Bytes("archived and newer"), true));
    std::vector<uint8_t> archive;
    std::string error;
    ASSERT_TRUE(writer.Write(archive, error));
    memory.Put("/game/data.mdf", archive, 2);
    {
        // ScopedFiles installs the in-memory backend for this block only, so the
        // default-constructed FileSystem takes its base from the fake executable path.
        TestSupport::ScopedFiles installed(memory);
        FileSystem files;
        ASSERT_EQ(files.Init(), IO_OK);
        EXPECT_EQ(files.BasePath(), String(u"/game/"));
        EXPECT_EQ(Read(files, u"XML\\old.xml"), "archived and newer");
        auto out = files.CreateFile(files.Root(), u"Saves\\settings.dat");
        ASSERT_TRUE(out);
        EXPECT_EQ(out->Write("saved", 0, 5), 5);
        out.reset();
        // The backslash path becomes a forward-slash path in the backend.
        ASSERT_NE(memory.Get("/game/Saves/settings.dat"), nullptr);
        EXPECT_EQ(*memory.Get("/game/Saves/settings.dat"), Bytes("saved"));
        EXPECT_EQ(Read(files, u"Saves\\settings.dat"), "saved");
    }
    // Once the block ends and the FileSystem is gone, no handle on the backend is left open.
    EXPECT_EQ(memory.OpenHandles(), 0u);
}

TEST(FileSystem, BaseIsTheExecutablesFolder) {
    FileSystem files;
    ASSERT_EQ(files.Init(), IO_OK);
    char exe[4096] = {};
    // readlink does not add a terminator, so one byte is kept spare and the path is built from the
    // returned length n.
    ssize_t n = ::readlink("/proc/self/exe", exe, sizeof exe - 1);
    ASSERT_GT(n, 0);
    std::filesystem::path self(std::string(exe, static_cast<size_t>(n)));
    EXPECT_EQ(files.BasePath().ToUtf8(), self.parent_path().string() + "/");
    // The test executable itself lies in the base folder, so it must show up as a loose entry at
    // the root.
    EXPECT_NE(files.FindFile(files.Root(), String::FromUtf8(self.filename().string())), nullptr);
}

} // namespace

// ReadAll succeeds only when the whole file fits within the limit: a limit equal to the size (8,
// 3000, 0) passes, one byte less fails. Missing files and folders fail too.
TEST_F(FileSystemTest, ReadAllTakesWholeFilesUpToTheLimit) {
    WriteFile(dir.Path() / "XML" / "loose.xml", "<loose/>");
    WriteFile(dir.Path() / "empty.txt", "");
    WriteArchive(dir.Path() / "data.mdf", {{u"packed.bin", std::string(3000, 'z'), true}});
    FileSystem& files = Init();
    struct Case {
        const char16_t* path;
        int32_t limit;
        bool ok;
        std::string content;
    };
    const Case cases[] = {
        {u"XML\\loose.xml", 8, true, "<loose/>"},
        {u"XML\\loose.xml", 7, false, ""},
        {u"packed.bin", 3000, true, std::string(3000, 'z')},
        {u"packed.bin", 2999, false, ""},
        {u"empty.txt", 0, true, ""},
        {u"missing.txt", 100, false, ""},
        {u"XML", 100, false, ""},
    };
    for (const Case& c : cases) {
        // Stale content from an earlier read never survives a call.
        std::vector<uint8_t> out = Bytes("stale");
        EXPECT_EQ(files.ReadAll(files.Root(), c.path, c.limit, out), c.ok)
            << String(c.path).ToUtf8() << " " << c.limit;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.content)
            << String(c.path).ToUtf8() << " " << c.limit;
    }
}

/*
 * Checks the byte encoding of the saved settings and the file handling around it. Progress fills a
 * record, its figures and its reward progress with a value in every item and encodes them; Read
 * decodes bytes into fresh defaults with the same three figure identities, so a test compares the
 * two or re-encodes what was read. The damage tests cut or overwrite Progress's bytes at offsets
 * worked out from its lists and check which items survive. The file tests run SettingsFile over an
 * in-memory folder, and the crash test routes it through a backend that stops after a chosen
 * number of operations.
 */
#include "puzzles/shell/SettingsRecord.h"

#include "engine/io/FileSystem.h"
#include "platform/files/MemoryFiles.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "tests/common/ScopedFiles.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Only the identity is set, so every figure starts unsolved and saved figures can be matched to
// these by identity alone.
std::vector<PentominoFigure> Figures(std::initializer_list<int32_t> ids) {
    std::vector<PentominoFigure> figures;
    for (int32_t id : ids) {
        PentominoFigure f;
        f.identity = id;
        figures.push_back(f);
    }
    return figures;
}

// A record with something in every item, so a shifted or dropped item shows.
struct Progress {
    SettingsRecord record;
    std::vector<PentominoFigure> figures = Figures({11, 22, 33});
    RewardProgress rewards;

    Progress() {
        record.sudoku.difficulty = 2;
        record.sudoku.elapsedSeconds = 321;
        record.sudoku.pentominoFigure = 1;
        record.sudoku.storedBoard[40].digit = 7;
        record.sudoku.stats[1].solvedCount = 4;
        record.sudoku.pencilMode = 1;
        record.cube.mode = 1;
        record.cube.figureId = 5;
        record.cube.elapsed = 99;
        record.cube.current[0] = 3;
        record.cube.target[53] = 4;
        record.cube.history.Append(0x12u);
        record.cube.history.Append(0x34u);
        record.cube.solvedFigures.Append(2);
        record.logicGrid.size = 4;
        record.logicGrid.candidates[10] = 1;
        record.logicGrid.clues.push_back({1, 2, 3, 4, 5, 6, 7});
        figures[1].solved = 1;
        rewards.unlocked[1] = 1;
        // The damage tests check flag 999 to see whether the comic flags were recovered.
        rewards.unlocked[999] = 1;
        rewards.availablePoints = 700;
        rewards.totalPoints = 1700;
    }
    [[nodiscard]] std::vector<uint8_t> Bytes() const {
        return EncodeSettings(record, figures, rewards);
    }
};

// Reading into a fresh player's values, as the program does.
struct Read {
    SettingsRecord record;
    std::vector<PentominoFigure> figures = Figures({11, 22, 33});
    RewardProgress rewards;
    SettingsDecodeResult result;

    // Decoding starts from default values, so an item the decoder gives up on keeps its fresh
    // value, which the damage tests compare against.
    explicit Read(const std::vector<uint8_t>& bytes) {
        result = DecodeSettings(bytes, record, figures, rewards);
    }
    [[nodiscard]] std::vector<uint8_t> Bytes() const {
        return EncodeSettings(record, figures, rewards);
    }
};

TEST(SettingsRecord, AFreshPlayerHasNoGameToContinueAndTheFileHasTheDocumentedSize) {
    const SettingsRecord fresh;
    EXPECT_EQ(fresh.cube.mode, -1);
    EXPECT_EQ(fresh.sudoku.pentominoFigure, -1);
    EXPECT_EQ(fresh.sudoku.difficulty, 0);
    EXPECT_EQ(fresh.sudoku.sound, 1);
    EXPECT_EQ(fresh.logicGrid.size, 0);
    // Each figure adds eight bytes to a fixed 6176: no figures give 6176 bytes, three give 6200,
    // forty-eight give 6560.
    for (size_t n : {0u, 3u, 48u}) {
        const std::vector<PentominoFigure> figures(n);
        EXPECT_EQ(EncodeSettings(fresh, figures, RewardProgress{}).size(), 6176u + 8u * n);
    }
}

TEST(SettingsRecord, EveryItemSurvivesARoundTripInItsPlace) {
    const Progress saved;
    const std::vector<uint8_t> bytes = saved.Bytes();
    // The last eight bytes are the two counters, the 4000 before them the comic flags.
    uint32_t available = 0;
    std::memcpy(&available, &bytes[bytes.size() - 8], 4);
    EXPECT_EQ(available, 700u);
    const Read read(bytes);
    EXPECT_TRUE(read.result.complete) << read.result.damagedItem;
    // Re-encoding what was read gives the same bytes, so no item moved or was dropped on the way
    // through.
    EXPECT_EQ(read.Bytes(), bytes);
    EXPECT_EQ(read.figures[1].solved, 1);
    EXPECT_EQ(read.figures[0].solved, 0);
    EXPECT_EQ(read.rewards.totalPoints, 1700u);
}

TEST(SettingsRecord, FiguresAreMatchedByIdentityAndUnknownOnesChangeNothing) {
    Progress saved;
    // The file now knows figures 33 and 44, while the reader knows 11, 22 and 33.
    saved.figures = Figures({33, 44});
    saved.figures[0].solved = 1;
    saved.figures[1].solved = 1;
    const Read read(saved.Bytes());
    EXPECT_TRUE(read.result.complete);
    EXPECT_EQ(read.figures[2].solved, 1); // 33
    // Figure 44 has no match and is skipped; 11 and 22 keep their unsolved state.
    EXPECT_EQ(read.figures[0].solved + read.figures[1].solved, 0);
}

// Where the items of Progress start in its file (three figures, lists as in Progress).
constexpr size_t CubeListsAt = 1376 + 256 + 12;
// Past the history count (4 bytes), Progress's two history entries (8), the solved-figure count
// (4) and its one entry (4).
constexpr size_t FiguresAt = CubeListsAt + 4 + 8 + 4 + 4;

TEST(SettingsRecord, DamagedFilesKeepWhatDecodesAndNeverThePointsAndComicsIfTheyCanBeFound) {
    const Progress saved;
    const std::vector<uint8_t> whole = saved.Bytes();
    const size_t pointsAt = whole.size() - 8;
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* damagedItem;
        bool sudokuKept, cubeKept, gridKept;
        uint32_t available, total;
        int32_t comic999;
    };
    // Keeps only the first size bytes of the whole file.
    auto cut = [&](size_t size) {
        return std::vector<uint8_t>(whole.begin(), whole.begin() + size);
    };
    // Overwrites four bytes at the offset with the value and leaves the rest of the file as it
    // was.
    auto poke = [&](size_t at, uint32_t value) {
        std::vector<uint8_t> b = whole;
        std::memcpy(&b[at], &value, 4);
        return b;
    };
    std::vector<uint8_t> trailing = whole;
    trailing.push_back(0);
    // Damage to an item resets it and every later item whose place depends on its length, yet the
    // counters and comic flags are still read from the end of the file when they are there: a
    // broken cube count keeps 700, 1700 and flag 999, a cut before the counters loses both, and a
    // cut inside the total keeps the whole available counter. A bad value that leaves the lengths
    // intact, as in the Sudoku cell case, resets only its own item.
    const Case cases[] = {
        {"empty", {}, "Sudoku game", false, false, false, 0, 0, 0},
        {"cut inside the Sudoku block", cut(1000), "Sudoku game", false, false, false, 0, 0, 0},
        {"cut inside the cube lists", cut(CubeListsAt + 6), "cube game", true, false, false, 0, 0,
         0},
        {"cut after the comic flags", cut(pointsAt), "points", true, true, true, 0, 0, 1},
        {"cut inside the total", cut(pointsAt + 6), "points", true, true, true, 700, 0, 1},
        {"impossible Sudoku cell", poke(40 * 16, 9), "Sudoku game", false, true, true, 700, 1700,
         1},
        {"cube history count past the end", poke(CubeListsAt, 0x7FFFFFFF), "cube game", true, false,
         false, 700, 1700, 1},
        {"figure count past the end", poke(FiguresAt, 0x10000000), "Pentomino figures", true, true,
         false, 700, 1700, 1},
        {"a byte too many", trailing, "end of file", true, true, true, 700, 1700, 1},
    };
    // Decoding no bytes leaves every value fresh; cases whose Sudoku block is lost must match it.
    const Read fresh({});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read read(c.bytes);
        EXPECT_FALSE(read.result.complete);
        EXPECT_EQ(read.result.damagedItem, c.damagedItem);
        EXPECT_EQ(read.record.sudoku == saved.record.sudoku, c.sudokuKept);
        if (!c.sudokuKept) {
            EXPECT_TRUE(read.record.sudoku == fresh.record.sudoku);
        }
        // The cube is checked through its mode (1 saved, -1 fresh) and its history length (2
        // saved, 0 fresh).
        EXPECT_EQ(read.record.cube.mode, c.cubeKept ? 1 : -1);
        EXPECT_EQ(read.record.cube.history.Count(), c.cubeKept ? 2 : 0);
        EXPECT_EQ(read.record.logicGrid == saved.record.logicGrid, c.gridKept);
        EXPECT_EQ(read.rewards.availablePoints, c.available);
        EXPECT_EQ(read.rewards.totalPoints, c.total);
        EXPECT_EQ(read.rewards.unlocked[999], c.comic999);
    }
}

TEST(SettingsRecord, ATailThatIsNoRewardRecordIsNotTakenForOne) {
    Progress saved;
    std::vector<uint8_t> bytes = saved.Bytes();
    const uint32_t huge = 0x7FFFFFFF;
    // Breaking the cube history count makes the decoder look for the rewards at the end of the
    // file instead of reading on.
    std::memcpy(&bytes[CubeListsAt], &huge, 4);
    // A flag of 5 cannot be an unlock flag, and more to spend than ever earned cannot be either.
    for (const auto& [at, value] :
         {std::pair{bytes.size() - 8 - 4, 5u}, std::pair{bytes.size() - 4, 1u}}) {
        std::vector<uint8_t> b = bytes;
        std::memcpy(&b[at], &value, 4);
        const Read read(b);
        // With the tail rejected the rewards stay fresh rather than taking the altered values.
        EXPECT_EQ(read.rewards.availablePoints, 0u);
        EXPECT_EQ(read.rewards.unlocked[999], 0);
    }
}

// The program folder in memory, with the file tree over it.
struct ProgramFolder : ::testing::Test {
    // Members are destroyed in reverse order, so scoped, which is given disk, is gone before disk
    // is.
    Platform::MemoryFiles disk;
    TestSupport::ScopedFiles scoped{disk};
    std::unique_ptr<FileSystem> files;

    // Builds the file tree over /game/; the tests put any settings file on the disk before calling
    // this.
    void Open() {
        disk.MakeFolder("/game");
        files = std::make_unique<FileSystem>(String(u"/game/"));
        ASSERT_EQ(files->Init(), 0);
    }
};

TEST_F(ProgramFolder, AMissingFileLeavesAFreshPlayerAndSaysNothing) {
    Open();
    Read into({});
    Progress untouched;
    // Starts non-empty so the test sees Read clear it.
    std::string warning = "x";
    // Reading into Progress's values rather than fresh ones shows that a missing file changes
    // nothing already there.
    SettingsFile::Read(*files, untouched.record, untouched.figures, untouched.rewards, warning);
    EXPECT_EQ(warning, "");
    EXPECT_EQ(untouched.Bytes(), Progress().Bytes());
    EXPECT_EQ(disk.Get("/game/settings.dat.bad"), nullptr);
}

TEST_F(ProgramFolder, ADamagedFileIsKeptAsBadWithOneLineAndWhatDecodesIsRead) {
    const std::vector<uint8_t> whole = Progress().Bytes();
    // Dropping the last eight bytes removes both counters, so the damaged item reported is the
    // points.
    const std::vector<uint8_t> cut(whole.begin(), whole.end() - 8);
    disk.Put("/game/settings.dat", cut);
    Open();
    Read into({});
    std::string warning;
    SettingsFile::Read(*files, into.record, into.figures, into.rewards, warning);
    EXPECT_EQ(warning, "settings.dat is damaged (points); kept what could be read, the "
                       "original is saved as settings.dat.bad");
    ASSERT_NE(disk.Get("/game/settings.dat.bad"), nullptr);
    // The .bad copy holds exactly the bytes that were on disk before reading.
    EXPECT_EQ(*disk.Get("/game/settings.dat.bad"), cut);
    // Items before the cut are still read, and so are the comic flags.
    EXPECT_EQ(into.record.cube.mode, 1);
    EXPECT_EQ(into.rewards.unlocked[999], 1);
}

TEST_F(ProgramFolder, WritingReplacesTheFileAndLeavesNoTemporaryBehind) {
    // Old bytes that are not a settings file must be replaced whole.
    disk.Put("/game/settings.dat", {1, 2, 3});
    Open();
    const Progress p;
    ASSERT_TRUE(SettingsFile::Write(*files, p.record, p.figures, p.rewards));
    ASSERT_NE(disk.Get("/game/settings.dat"), nullptr);
    EXPECT_EQ(*disk.Get("/game/settings.dat"), p.Bytes());
    EXPECT_EQ(disk.Get("/game/settings.dat.tmp"), nullptr);
    // Every handle the write opened is closed again.
    EXPECT_EQ(disk.OpenHandles(), 0u);
}

// A file backend that stops working after a number of operations, as if the process had been
// killed there: the operation that runs into the limit does half its work (a torn write), and
// nothing after it happens at all.
class DyingFiles final : public Platform::FileBackend {
public:
    explicit DyingFiles(Platform::MemoryFiles& disk) : disk(disk) {}
    // The first operations succeed, as many as given; the next one fails and so does every one
    // after it.
    void DieAfter(int64_t operations) { left = operations; }
    [[nodiscard]] bool Dead() const { return left < 0; }

    Handle Open(const std::string& p, Access a, Creation c) override {
        return Step() ? disk.Open(p, a, c) : NO_HANDLE;
    }
    int64_t Read(Handle h, void* b, int64_t n) override { return Step() ? disk.Read(h, b, n) : -1; }
    int64_t Write(Handle h, const void* b, int64_t n) override {
        if (Step())
            return disk.Write(h, b, n);
        // Only the first failing write is torn; any write after it changes nothing.
        if (!tornWriteDone) {
            tornWriteDone = true;
            (void)disk.Write(h, b, n / 2);
        }
        return -1;
    }
    int64_t Seek(Handle h, int64_t o, int w) override { return Step() ? disk.Seek(h, o, w) : -1; }
    int64_t Size(Handle h) override { return Step() ? disk.Size(h) : -1; }
    bool Flush(Handle h) override { return Step() && disk.Flush(h); }
    // A handle still closes when the process dies, so the memory disk does not leak it.
    bool Close(Handle h) override { return disk.Close(h) && Step(); }
    bool Delete(const std::string& p) override { return Step() && disk.Delete(p); }
    bool Rename(const std::string& f, const std::string& t) override {
        return Step() && disk.Rename(f, t);
    }
    bool MakeFolder(const std::string& p) override { return Step() && disk.MakeFolder(p); }
    bool Enumerate(const std::string& f, std::vector<DirEntry>& e) override {
        return Step() && disk.Enumerate(f, e);
    }
    bool LastWriteTime(const std::string& p, int64_t& t) override {
        return Step() && disk.LastWriteTime(p, t);
    }
    // Not counted as an operation.
    std::string ExecutablePath() override { return disk.ExecutablePath(); }

private:
    // Decrements even on the failing call, so left goes from 0 to -1 and stays there: after
    // DieAfter(2) the first two calls pass and the third and all later ones fail.
    bool Step() {
        if (left < 0)
            return false;
        return --left >= 0;
    }
    Platform::MemoryFiles& disk;
    int64_t left = INT64_MAX;
    bool tornWriteDone = false;
};

TEST(SettingsCrash, ASaveKilledAtAnyStepLeavesTheOldOrTheNewFileNeverABrokenOne) {
    // The old file is Progress's bytes after one decode and re-encode, so it is a file the writer
    // itself would produce.
    const std::vector<uint8_t> before = Read(Progress().Bytes()).Bytes();
    Progress next;
    next.rewards.availablePoints = 200;
    next.record.cube.history.Append(0x56u);
    const std::vector<uint8_t> after = next.Bytes();
    bool sawOld = false;
    bool sawNew = false;
    // Each pass lets one more operation through; once the new file appears, later kill points
    // would only repeat that, so the loop stops there, and 64 bounds it.
    for (int64_t steps = 0; steps < 64 && !sawNew; ++steps) {
        SCOPED_TRACE("killed after " + std::to_string(steps) + " file operations");
        Platform::MemoryFiles disk;
        disk.Put("/game/settings.dat", before);
        DyingFiles dying(disk);
        TestSupport::ScopedFiles scoped(dying);
        FileSystem files(String(u"/game/"));
        // Init runs before DieAfter, so only the write's own operations count toward the limit.
        ASSERT_EQ(files.Init(), 0);
        dying.DieAfter(steps);
        const bool written = SettingsFile::Write(files, next.record, next.figures, next.rewards);
        const std::vector<uint8_t>* kept = disk.Get("/game/settings.dat");
        ASSERT_NE(kept, nullptr);
        // Wherever the write died, the file on disk is one of the two complete versions.
        EXPECT_TRUE(*kept == before || *kept == after) << kept->size() << " bytes";
        if (written) {
            EXPECT_EQ(*kept, after);
        }
        sawOld = sawOld || *kept == before;
        sawNew = sawNew || *kept == after;
    }
    // Both outcomes must have been reached: some kill left the old file and a later one the new.
    EXPECT_TRUE(sawOld);
    EXPECT_TRUE(sawNew);
}

} // namespace

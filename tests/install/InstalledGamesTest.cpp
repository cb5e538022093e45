// The games as `cmake --install` lays them out: installed into a throw-away DESTDIR and made
// read-only, both programs are played headless with HOME and the XDG folders in a scratch folder.
// Their progress lands in the player's folder and is there on the next start, and nothing is
// written into the installed tree. The desktop entries, metainfo and manual pages pass the
// checkers a distribution runs on them.
#include "puzzles/sudoku/SudokuSolver.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <sstream>
#include <sys/stat.h>
#include <tuple>

namespace {

using namespace TestSupport;
namespace fs = std::filesystem;

// Every entry of a tree with what writing to it would change.
using Snapshot = std::map<std::string, std::tuple<uintmax_t, fs::file_time_type, fs::perms>>;

// Keys each entry by its path string and reads its status without following symlinks, so a link
// counts as itself. Only regular files get a size; any other entry records 0. Because the whole
// map is compared, an added or removed entry shows up as well as a changed size, write time or
// permission.
Snapshot Take(const fs::path& root) {
    Snapshot snapshot;
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root)) {
        const fs::file_status status = e.symlink_status();
        snapshot[e.path().string()] = {fs::is_regular_file(status) ? e.file_size() : 0,
                                       e.last_write_time(), status.permissions()};
    }
    return snapshot;
}

// Removing strips the write bit for owner, group and others, but adding gives back the owner's
// write bit only. The root is handled on its own because the iterator does not visit it. Read and
// execute bits are never touched, so the walk can still list a tree it has just made read-only.
void SetWritable(const fs::path& root, bool writable) {
    const fs::perms write =
        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    const fs::perm_options how = writable ? fs::perm_options::add : fs::perm_options::remove;
    fs::permissions(root, writable ? fs::perms::owner_write : write, how);
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(root))
        fs::permissions(e.path(), writable ? fs::perms::owner_write : write, how);
}

class InstalledGames : public ::testing::Test {
protected:
    void SetUp() override {
        // The prefix is /usr and DESTDIR is scratch/root, so every installed file lands under
        // root/usr. The install may take up to 120 seconds.
        const ProgramResult r =
            RunProgram({CMAKE_COMMAND, "--install", VANTOREL_BUILD_DIR, "--prefix", "/usr"},
                       {"DESTDIR=" + (scratch / "root")}, scratch, std::chrono::seconds(120));
        ASSERT_EQ(r.exitCode, 0) << r.output;
        usr = scratch.Path() / "root/usr";
        // The snapshot is taken after the write bits are gone. Taking it first would record the
        // old permissions, and TearDown's comparison would then always fail.
        SetWritable(scratch.Path() / "root", false);
        before = Take(scratch.Path() / "root");
    }
    void TearDown() override {
        // `before` is empty only when SetUp stopped at the failed install. In that case there is
        // no tree to compare against.
        if (!before.empty()) {
            EXPECT_EQ(Take(scratch.Path() / "root"), before) << "the installed tree was changed";
        }
        // So that the scratch folder can be removed by a user who is not root.
        SetWritable(scratch.Path() / "root", true);
    }

    // A headless run of an installed program with the player's folders in the scratch folder.
    ProgramResult Play(const std::string& program, const std::string& script,
                       const fs::path& bin = {}) {
        // Every call writes the same run.script, so each Play replaces the previous script.
        // Without a `bin`, the installed usr/bin is used.
        WriteFile(scratch / "run.script", script);
        const fs::path exe = (bin.empty() ? usr / "bin" : bin) / program;
        return RunProgram({exe.string(), "--headless", "--script", scratch / "run.script"},
                          Environment(), scratch);
    }
    // The dummy SDL drivers need no display or sound device. HOME and XDG_DATA_HOME are separate
    // folders, so a test can tell which one a program wrote into.
    std::vector<std::string> Environment() const {
        return {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy", "HOME=" + (scratch / "home"),
                "XDG_DATA_HOME=" + (scratch / "data"),
                "XDG_RUNTIME_DIR=" + scratch.Path().string()};
    }

    TempFolder scratch;
    fs::path usr;
    Snapshot before;
};

// The Sudoku board of a dump line: its place, and its cells ('.' empty).
struct Board {
    // `x` and `y` are the board's top-left pixel and `w` is its width in pixels. `cells` holds the
    // 81 cells row by row.
    int32_t x = 0, y = 0, w = 0;
    std::string cells;
};

// Returns false when the marker, the " cells=" field or a full 81 cells are missing. The three
// numbers are read straight after the marker.
bool FindBoard(const std::string& output, Board& board) {
    const size_t at = output.find("SudokuFigure SuFigure ");
    if (at == std::string::npos)
        return false;
    // 22 is the length of "SudokuFigure SuFigure ". If the line has no newline, the unsigned
    // length wraps around, and substr then takes the rest of the output.
    const std::string line = output.substr(at + 22, output.find('\n', at) - at - 22);
    std::istringstream words(line);
    words >> board.x >> board.y >> board.w;
    const size_t cells = line.find(" cells=");
    if (cells == std::string::npos)
        return false;
    // 7 is the length of " cells=". substr stops at the end of the line, so a short board leaves
    // fewer than 81 characters and fails the size check.
    board.cells = line.substr(cells + 7, 81);
    return board.cells.size() == 81;
}

TEST_F(InstalledGames, CogitarnKeepsItsProgressInTheXdgFolderOfAReadOnlyInstall) {
    // A fresh player starts an easy Sudoku and leaves it; the game is kept in the XDG folder.
    ProgramResult r = Play("cogitarn", "wait 2\nexpect points 0 0\nclick buttonPlaySudoku\nwait 1\n"
                                       "click buttonDif1Su\nwait 1\nexpect hidden chooseDifSu\n"
                                       "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path folder = scratch.Path() / "data/cogitarn";
    ASSERT_TRUE(fs::exists(folder / "settings.dat")) << r.output;
    // The game's own folder must be exactly owner-only (0700), with no group or other bits set.
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    // A program that ignored XDG_DATA_HOME would fall back to HOME's .local folder. That folder
    // must therefore not exist.
    EXPECT_FALSE(fs::exists(scratch.Path() / "home/.local")) << "XDG_DATA_HOME was not used";

    Board board;
    ASSERT_TRUE(FindBoard(r.output, board)) << r.output;
    SudokuDigits givens{};
    // Digits '1' to '9' become 1 to 9, and '.' becomes 0, meaning empty.
    for (size_t k = 0; k < 81; ++k)
        givens[k] = board.cells[k] == '.' ? 0 : static_cast<uint8_t>(board.cells[k] - '0');
    SudokuDigits solution{};
    // With a limit of 2, a result of exactly 1 proves the givens have a single solution, and it is
    // copied into `solution`.
    ASSERT_EQ(SudokuSolver::CountSolutions(givens, 2, &solution), 1);

    // The next start continues that board; solving it pays 50 points.
    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\n";
    // The board's width is nine cells plus 4 pixels, which are two 2-pixel gaps between the 3×3
    // boxes. For example, w = 400 gives a pitch of 44.
    const int32_t pitch = (board.w - 4) / 9;
    for (int32_t k = 0; k < 81; ++k) {
        if (board.cells[static_cast<size_t>(k)] != '.')
            continue;
        const int32_t row = k / 9, column = k % 9;
        // The tap aims at a cell's centre and adds 2 pixels for each box boundary to its left or
        // above. For column 4 with x = 10 and pitch 44, that is 10 + 176 + 2 + 22 = 210.
        script += "tap " + std::to_string(board.x + column * pitch + column / 3 * 2 + pitch / 2) +
                  " " + std::to_string(board.y + row * pitch + row / 3 * 2 + pitch / 2) +
                  "\nclick " + std::to_string(solution[static_cast<size_t>(k)]) + "Digit\n";
    }
    // The second start must reopen the saved board, or these taps would fill the wrong cells.
    // Afterwards the points read 50 50, where the first run read 0 0.
    r = Play("cogitarn", script + "wait 1\nexpect points 50 50\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;

    // A third start only checks that the points were saved. Empty output means it printed nothing
    // at all.
    r = Play("cogitarn", "wait 2\nexpect points 50 50\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
}

TEST_F(InstalledGames, TolvarinKeepsItsHighScoresInTheXdgFolderOfAReadOnlyInstall) {
    std::string script = "click New game\nclick Start\nexpect screen SingleGame\n";
    // Each of the 12 turns waits for the game and then throws with the same four numbers. This
    // leads to a total of 300 and a high-score entry.
    for (int32_t i = 0; i < 12; ++i)
        script += "await turn\nthrow 53 0 900 0\n";
    // Keys 65, 67 and 69 type "ACE" and 13 confirms it, matching the handheld codes the key map
    // produces. The viewer then shows the name as "ace".
    script += "await over yes\nawait subscreen SGInitParamChoice\nexpect total 1 300\n"
              "tap 120 250\nexpect screen EnterHighScoreForm\nkey 65\nkey 67\nkey 69\nkey 13\n"
              "expect screen HighScoreViewer\nexpect text ace\n";
    ProgramResult r = Play("tolvarin", script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const fs::path folder = scratch.Path() / "data/tolvarin";
    // This program's settings file is "Settings.dat", with a capital S, unlike Cogitarn's
    // "settings.dat".
    EXPECT_TRUE(fs::exists(folder / "Settings.dat")) << r.output;
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);

    // The second run only opens the high scores. It passes only if both the name and the score
    // came back from the XDG folder.
    r = Play("tolvarin", "click High scores\nexpect text ace\nexpect text 300\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(InstalledGames, AMovedTreeFindsItsPackAndAMissingPackSaysWhereItLooked) {
    const fs::path moved = scratch.Path() / "elsewhere";
    // Copies the whole installed usr tree to a new place. Both programs must still start from the
    // copy's bin folder.
    fs::copy(usr, moved, fs::copy_options::recursive);
    for (const char* program : {"cogitarn", "tolvarin"}) {
        const ProgramResult r = Play(program, "wait 3\n", moved / "bin");
        EXPECT_EQ(r.exitCode, 0) << program << ": " << r.output;
    }
    // With the pack gone, the message must name both places searched: the program's own bin folder
    // first, then share/tolvarin beside it.
    fs::remove_all(moved / "share/tolvarin");
    const ProgramResult r = Play("tolvarin", "wait 3\n", moved / "bin");
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.output, "tolvarin: no data pack found: looked in " + (moved / "bin").string() +
                            "/ and " + (moved / "share/tolvarin").string() +
                            "/ (--data DIR names another folder)\n");
}

TEST_F(InstalledGames, DesktopEntriesMetainfoAndManualPagesPassTheirCheckers) {
    const fs::path share = usr / "share";
    for (const auto& [program, id] : {std::pair{"cogitarn", "org.vantorel.Cogitarn"},
                                      std::pair{"tolvarin", "org.vantorel.Tolvarin"}}) {
        // The desktop entry and the metainfo file are both named after the application id, not the
        // program name.
        const std::string desktop = (share / "applications" / (std::string(id) + ".desktop"));
        // The validator must exit with 0 and print nothing, so warnings fail the test too.
        ProgramResult r = RunProgram({"/usr/bin/desktop-file-validate", desktop}, {}, scratch);
        EXPECT_EQ(r.exitCode, 0) << desktop << ": " << r.output;
        EXPECT_EQ(r.output, "") << desktop;

        const std::string metainfo = share / "metainfo" / (std::string(id) + ".metainfo.xml");
        // Only the exit code is checked here. --no-net keeps the check offline, and --pedantic
        // adds stricter checks.
        r = RunProgram({"/usr/bin/appstreamcli", "validate", "--no-net", "--pedantic", metainfo},
                       {}, scratch);
        EXPECT_EQ(r.exitCode, 0) << metainfo << ": " << r.output;

        // A PNG must exist at each of these eight sizes, plus one scalable SVG.
        for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
            const std::string dim = std::to_string(size) + "x" + std::to_string(size);
            EXPECT_TRUE(
                fs::exists(share / "icons/hicolor" / dim / "apps" / (std::string(id) + ".png")))
                << dim;
        }
        EXPECT_TRUE(fs::exists(share / "icons/hicolor/scalable/apps" / (std::string(id) + ".svg")));

        // The page renders without a warning, and lists every option --help lists.
        const std::string page = share / "man/man6" / (std::string(program) + ".6.gz");
        // The page path is passed to sh as $0, so it needs no quoting inside the command. -ww
        // turns on every warning and -z throws away the output, so anything printed is a warning.
        r = RunProgram({"/bin/sh", "-c", "zcat \"$0\" | groff -man -ww -z", page}, {}, scratch);
        EXPECT_EQ(r.exitCode, 0) << page << ": " << r.output;
        EXPECT_EQ(r.output, "") << page;
        // Renders the page as UTF-8 text, with -P-cbou turning off colour, bold, overstrike and
        // underline. The remaining text is searched for each option name, with stderr merged in.
        r = RunProgram({"/bin/sh", "-c", "zcat \"$0\" | groff -man -Tutf8 -P-cbou 2>&1", page}, {},
                       scratch);
        const ProgramResult help =
            RunProgram({(usr / "bin" / program).string(), "--help"}, {}, scratch);
        std::istringstream lines(help.output);
        std::string line;
        int32_t options = 0;
        while (std::getline(lines, line)) {
            // Only lines starting with two spaces and "--" count as options.
            if (line.rfind("  --", 0) != 0)
                continue;
            ++options;
            // Takes the text from column 2 up to the next space. For example, "  --headless  Run
            // ..." gives "--headless".
            const std::string option = line.substr(2, line.find(' ', 2) - 2);
            EXPECT_NE(r.output.find(option), std::string::npos) << program << " " << option;
        }
        // Requires at least 11 options, so an empty or cut-short --help cannot pass the loop above
        // without checking anything.
        EXPECT_GE(options, 11) << help.output;
    }
}

} // namespace

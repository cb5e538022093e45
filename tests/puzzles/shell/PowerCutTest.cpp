// The puzzle program loses its power (SIGKILL) at many moments of play and of the save at its
// end: every next start must find a whole "settings.dat", the last one completely written, never
// a damaged or empty one and never fewer points than a save before it.
#include "tests/common/PowerCut.h"
#include "engine/io/FileSystem.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"
#include "puzzles/sudoku/SudokuSolver.h"
#include "tests/common/PackRun.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>

namespace {

using namespace TestSupport;

// The board line of a dump: where the board is, its digits and which of them are givens.
struct Board {
    int32_t x = 0, y = 0, w = 0;
    std::string cells, givens;
};

std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return {};
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

bool FindBoard(const std::string& output, Board& board) {
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("SudokuFigure SuFigure ");
        if (at == std::string::npos)
            continue;
        std::istringstream words(line.substr(at + 22));
        words >> board.x >> board.y >> board.w;
        board.cells = Field(line, "cells");
        board.givens = Field(line, "givens");
        return board.cells.size() == 81;
    }
    return false;
}

// What a settings file holds, as the program reads it.
struct Saved {
    bool present = false;
    bool whole = false;
    size_t bytes = 0;
    uint32_t available = 0;
    uint32_t total = 0;
};

Saved ReadSaved(const std::filesystem::path& file, const std::vector<PentominoFigure>& table) {
    Saved saved;
    saved.present = std::filesystem::is_regular_file(file);
    if (!saved.present)
        return saved;
    const std::string text = ReadText(file);
    saved.bytes = text.size();
    SettingsRecord record;
    std::vector<PentominoFigure> figures = table;
    RewardProgress rewards;
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    saved.whole = !bytes.empty() && DecodeSettings(bytes, record, figures, rewards).complete;
    saved.available = rewards.availablePoints;
    saved.total = rewards.totalPoints;
    return saved;
}

class PowerCutTest : public PackRun {
protected:
    PowerCutTest() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    [[nodiscard]] std::string Tap(int32_t cell) const {
        const int32_t pitch = (board.w - 4) / 9;
        const int32_t r = cell / 9, c = cell % 9;
        return "tap " + std::to_string(board.x + c * pitch + (c / 3) * 2 + pitch / 2) + " " +
               std::to_string(board.y + r * pitch + (r / 3) * 2 + pitch / 2) + "\n";
    }
    [[nodiscard]] std::string Place(int32_t cell) const {
        return Tap(cell) + "click " + std::to_string(solution[static_cast<size_t>(cell)]) +
               "Digit\n";
    }

    // The figures the program reads, for decoding its settings as it does.
    std::vector<PentominoFigure> Figures() {
        FileSystem files(String::FromUtf8(folder.Base()));
        EXPECT_GE(files.Init(), 0);
        std::vector<PentominoFigure> figures;
        LoadPentominoFigures(files, figures);
        return figures;
    }

    Board board;
    SudokuDigits solution{};
};

TEST_F(PowerCutTest, EveryStartAfterAPowerCutFindsTheLastWholeSaveWithAllItsPoints) {
    // A Sudoku filled in but for one cell: the first round places it (a win, 50 points); every
    // later round visits the won board and leaves, and each save that completes keeps those points.
    ProgramResult r = RunScript("wait 2\nclick buttonPlaySudoku\nwait 1\nclick buttonDif1Su\n"
                                "wait 1\ndump\nclick btMenuSu\nclick ExitSu\nwait 1\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ASSERT_TRUE(FindBoard(r.output, board)) << r.output;
    SudokuDigits givens{};
    for (size_t k = 0; k < 81; ++k)
        givens[k] = board.givens[k] == 'g' ? static_cast<uint8_t>(board.cells[k] - '0') : 0;
    ASSERT_EQ(SudokuSolver::CountSolutions(givens, 2, &solution), 1);
    std::vector<int32_t> open;
    for (int32_t k = 0; k < 81; ++k) {
        if (board.givens[static_cast<size_t>(k)] != 'g')
            open.push_back(k);
    }
    ASSERT_FALSE(open.empty());
    const int32_t last = open.back();
    std::string fill = "wait 2\nclick buttonPlaySudoku\nwait 1\n";
    for (int32_t cell : open) {
        if (cell != last)
            fill += Place(cell);
    }
    fill += "wait 1\nclick btMenuSu\nclick ExitSu\nwait 1\n";
    r = RunScript(fill);
    ASSERT_EQ(r.exitCode, 0) << r.output;

    const std::string round = "wait 2\nclick buttonPlaySudoku\nwait 1\n" + Place(last) +
                              "wait 1\nexpect visible mbLayerSu\nclick mbButtonOkSu\n"
                              "click UndoSu\nwait 1\nclick btMenuSu\nclick ExitSu\nwait 1\n";
    WriteFile(folder / "round.script", round);
    const std::vector<PentominoFigure> figures = Figures();
    const std::filesystem::path file = folder.Path() / "settings.dat";
    Saved before = ReadSaved(file, figures);
    ASSERT_TRUE(before.whole);
    ASSERT_EQ(before.total, 0u);

    // A run to the end shows how long one lasts, and that a round earns its 50 points.
    const std::vector<std::string> argv = {exe, "--headless", "--script", folder / "round.script"};
    const std::vector<std::string>& env = HeadlessDrivers();
    const auto t0 = std::chrono::steady_clock::now();
    PowerCutResult run =
        RunWithPowerCut(argv, env, folder, folder.Path().string(), "settings.dat.tmp", PowerCut{});
    const auto runTime = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - t0);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    Saved now = ReadSaved(file, figures);
    ASSERT_TRUE(now.whole);
    ASSERT_EQ(now.total, before.total + 50);
    before = now;
    // A solved puzzle pays once, so later rounds visit the won board and leave: each still saves
    // (the board and its clock), and must never lose the points already won.
    WriteFile(folder / "round.script",
              "wait 2\nclick buttonPlaySudoku\nwait 1\nclick btMenuSu\nclick ExitSu\nwait 1\n");

    std::mt19937 random(20261214);
    const int32_t rounds = PowerCutRounds(16);
    int32_t cuts = 0, cutsInSave = 0;
    for (int32_t k = 0; k < rounds; ++k) {
        const PowerCut plan = PlanPowerCut(random, k, runTime);
        run = RunWithPowerCut(argv, env, folder, folder.Path().string(), "settings.dat.tmp", plan);
        const std::string story = DescribePowerCutRound(k, plan, run);
        cuts += run.cut ? 1 : 0;
        cutsInSave += run.cut && run.saving ? 1 : 0;
        now = ReadSaved(file, figures);
        SCOPED_TRACE(story);
        ASSERT_TRUE(now.present) << "no settings.dat after the cut";
        ASSERT_TRUE(now.whole) << "settings.dat of " << now.bytes << " bytes does not read whole";
        // The last complete save holds every point won before it.
        ASSERT_EQ(now.total, before.total) << now.total << " points after " << before.total;
        ASSERT_EQ(now.available - before.available, now.total - before.total);
        if (!run.cut) {
            ASSERT_EQ(run.exitCode, 0) << run.output;
            ASSERT_EQ(now.total, before.total) << run.output;
        }
        ASSERT_EQ(run.output.find("settings.dat"), std::string::npos) << run.output;
        ASSERT_FALSE(std::filesystem::exists(folder.Path() / "settings.dat.bad"));
        before = now;
    }
    // The short form must cut during saves, not only during play.
    EXPECT_GT(cuts, 0);
    EXPECT_GT(cutsInSave, 0);
    // The program itself sees what the file holds.
    r = RunScript("wait 2\nexpect points " + std::to_string(before.available) + " " +
                  std::to_string(before.total) + "\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    std::printf("power cut: %d rounds, %d cut, %d of them after a save began, %u points kept\n",
                rounds, cuts, cutsInSave, before.total);
}

} // namespace

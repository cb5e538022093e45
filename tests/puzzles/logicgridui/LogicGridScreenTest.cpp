// The logic grid screen over the generated pack, played by scripts as a person would: taps on the
// candidate grid, the win and loss boxes, the contradicted-clue outline and the check.
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "platform/Png.h"
#include "puzzles/logicgrid/LogicGridPuzzle.h"
#include "puzzles/logicgridui/EnPanels.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"
#include "tests/common/PackRun.h"
#include "tests/common/TempFolder.h"
#include "tests/puzzles/shell/SavedSettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using namespace TestSupport;

class LogicGridScreen : public PackRun {
protected:
    LogicGridScreen() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    // A known 5 x 5 puzzle (from a fixed seed) saved as the game to continue, so the screen
    // opens on it and the test knows its solution.
    void SaveKnownPuzzle(int32_t n = 5) {
        ASSERT_EQ(RunScript("wait 2\nclick buttonExit\nwait 1\n").exitCode, 0);
        Random::Seed(20261213);
        puzzle = std::make_unique<LogicGridPuzzle>(n);
        EditSavedSettings(folder.Path(), [this](SettingsRecord& record, RewardProgress&) {
            puzzle->Save(record.logicGrid);
        });
    }

    // Where the candidate grid sits on the screen, read from the program's own dump.
    void FindPanel() {
        const ProgramResult r = RunScript("wait 2\nclick buttonPlayEin\nwait 1\ndump\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const size_t at = r.output.find("EnPanel EnPanel ");
        ASSERT_NE(at, std::string::npos) << r.output;
        std::istringstream line(r.output.substr(at + 16));
        line >> panelX >> panelY;
        opening = Grids(r.output).at(0);
    }

    std::string Tap(int32_t column, int32_t row, int32_t value) const {
        int32_t x = 0;
        int32_t y = 0;
        EnPanel::CandidateCentre(column, row, value, x, y);
        return "tap " + std::to_string(panelX + x) + " " + std::to_string(panelY + y) + "\n";
    }

    // Taps that rule out every wrong candidate, in the order a player might, skipping what the
    // row's propagation already settled.
    std::string SolvingTaps(size_t limit = SIZE_MAX) const {
        CandidateCube cube = puzzle->GetCandidates();
        const LogicGridSolution& solution = puzzle->GetSolution();
        const int32_t n = puzzle->Size();
        std::string taps;
        size_t count = 0;
        for (int32_t r = 0; r < n; ++r) {
            for (int32_t c = 0; c < n; ++c) {
                for (int32_t v = 1; v <= n && count < limit; ++v) {
                    if (v == solution.At(r, c) || cube.IsDetermined(c, r) ||
                        !cube.IsPossible(c, r, v))
                        continue;
                    static_cast<void>(cube.Eliminate(c, r, v));
                    taps += Tap(c, r, v);
                    ++count;
                }
            }
        }
        if (limit == SIZE_MAX) {
            EXPECT_TRUE(cube.AllDetermined());
        }
        return taps;
    }

    // The candidate grid as each dump shows it.
    static std::vector<std::string> Grids(const std::string& output) {
        std::vector<std::string> grids;
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find("EnPanel EnPanel ");
            if (at != std::string::npos)
                grids.push_back(line.substr(at));
        }
        return grids;
    }

    std::unique_ptr<LogicGridPuzzle> puzzle;
    int32_t panelX = 0;
    int32_t panelY = 0;
    // The candidate grid FindPanel saw.
    std::string opening;
};

TEST_F(LogicGridScreen, TappingAwayEveryWrongCandidateWinsOnceAndOkBringsTheNextPuzzle) {
    SaveKnownPuzzle();
    FindPanel();
    const ProgramResult r = RunScript(
        "wait 2\nexpect points 0 0\nclick buttonPlayEin\nwait 1\nexpect hidden mbLayerEn\n" +
        SolvingTaps() +
        "wait 2\nexpect visible mbLayerEn\nexpect text gotScores 1000\n"
        "expect text haveScores 1000\nexpect points 1000 1000\nexpect hidden mbLooseEn\n"
        "wait 3\nexpect points 1000 1000\ndump\nclick mbButtonOkWinEn\nwait 1\n"
        "expect hidden mbLayerEn\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The solved board behind the box, then a new puzzle of the same size.
    const std::vector<std::string> grids = Grids(r.output);
    ASSERT_EQ(grids.size(), 2u) << r.output;
    EXPECT_NE(grids[0].find(" won 5x5 "), std::string::npos) << grids[0];
    EXPECT_NE(grids[1].find(" 5x5 "), std::string::npos) << grids[1];
    EXPECT_EQ(grids[1].find(" won "), std::string::npos) << grids[1];
}

// A won puzzle is not kept: the program closed with the win box open starts with another one,
// and the taps that solved the first pay nothing more.
TEST_F(LogicGridScreen, AWonPuzzleIsNotKeptToBeSolvedAgain) {
    SaveKnownPuzzle();
    FindPanel();
    const std::string taps = SolvingTaps();
    ProgramResult r = RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + taps +
                                "wait 2\nexpect visible mbLayerEn\nexpect points 1000 1000\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    r = RunScript("wait 2\nclick buttonPlayEin\nwait 1\nexpect hidden mbLayerEn\n" + taps +
                  "wait 2\nexpect hidden mbLayerEn\nexpect points 1000 1000\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// Escape takes a box's own way out: the win box's OK (the next puzzle), the loss box's restart;
// the screen stays.
TEST_F(LogicGridScreen, EscapeActsOnTheWinAndTheLossBox) {
    SaveKnownPuzzle();
    FindPanel();
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + SolvingTaps() +
                  "wait 2\nexpect visible mbLayerEn\nkey 27\nwait 1\nexpect hidden mbLayerEn\n"
                  "expect state GameEinState\nexpect points 1000 1000\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The loss box: a true value ruled out of the known puzzle's first open cell.
    SaveKnownPuzzle();
    const CandidateCube& cube = puzzle->GetCandidates();
    std::string tap;
    for (int32_t row = 0; row < 5 && tap.empty(); ++row) {
        for (int32_t column = 0; column < 5 && tap.empty(); ++column) {
            if (!cube.IsDetermined(column, row))
                tap = Tap(column, row, puzzle->GetSolution().At(row, column));
        }
    }
    ASSERT_FALSE(tap.empty());
    const ProgramResult lost =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + tap +
                  "wait 1\nexpect visible mbLooseEn\nkey 27\nwait 1\nexpect hidden mbLooseEn\n"
                  "expect state GameEinState\nwait 2\nexpect hidden mbLooseEn\n");
    EXPECT_EQ(lost.exitCode, 0) << lost.output;
}

// A fresh player is asked for the size before any board; Back there returns to the main menu.
TEST_F(LogicGridScreen, AFreshPlayerChoosesTheSizeFirst) {
    ProgramResult r = RunScript("wait 2\nclick buttonPlayEin\nwait 1\nexpect visible diff\n"
                                "click buttonBackDiffEn\nwait 2\nexpect state MenuState\n"
                                "click buttonPlayEin\nwait 1\nexpect visible diff\n"
                                "click mbButtonNewNormal\nwait 1\nexpect hidden diff\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> grids = Grids(r.output);
    ASSERT_EQ(grids.size(), 1u) << r.output;
    EXPECT_NE(grids[0].find("| E "), std::string::npos) << "five rows: " << grids[0];
    EXPECT_EQ(grids[0].find("| F "), std::string::npos) << "five rows: " << grids[0];
}

TEST_F(LogicGridScreen, TheCheckResultIsClearedOnANewPuzzleAndARestart) {
    SaveKnownPuzzle();
    const std::string check = "click EnMenu\nwait 1\nclick EnCheck\nwait 1\n"
                              "expect text EnCheckResult No cell is wrong so far\n";
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + check +
                  "click newEnGame\nwait 1\nclick mbButtonNewEasy\nwait 1\nclick EnMenu\n"
                  "wait 1\nexpect text EnCheckResult \nclick buttonBackToGame\nwait 1\n" +
                  check +
                  "click restartEnGame\nwait 1\nclick EnMenu\nwait 1\n"
                  "expect text EnCheckResult \n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// With the menu, the size choice or the help page open, taps on the grid beside them rule
// nothing out (here a value of the solution, which would lose the game).
TEST_F(LogicGridScreen, WithAMenuOrPageOpenTapsOnTheGridRuleNothingOut) {
    SaveKnownPuzzle(6);
    FindPanel();
    // An open cell in the first column (left of every layer); its true value's tile at the
    // left edge of the cell, left of the help page too.
    const CandidateCube& cube = puzzle->GetCandidates();
    std::string tap;
    for (int32_t row = 0; row < 6 && tap.empty(); ++row) {
        const int32_t value = puzzle->GetSolution().At(row, 0);
        if (!cube.IsDetermined(0, row) && (value - 1) % 3 == 0) {
            int32_t x = 0, y = 0;
            EnPanel::CandidateCentre(0, row, value, x, y);
            tap = "tap " + std::to_string(panelX + 4) + " " + std::to_string(panelY + y) + "\n";
        }
    }
    if (tap.empty())
        GTEST_SKIP() << "the known puzzle has no open cell with its value at a cell's left edge";
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\ndump\nclick EnMenu\nwait 1\n" + tap +
                  "wait 1\nexpect visible GameEnNew\nclick EnHelp\nwait 1\n" + tap +
                  "wait 1\nexpect visible GameEnHelp\nkey 27\nwait 1\nexpect hidden GameEnHelp\n"
                  "click newEnGame\nwait 1\n" +
                  tap +
                  "wait 1\nexpect visible diff\nkey 27\nwait 1\nexpect hidden diff\nkey 27\n"
                  "wait 1\nexpect hidden GameEnNew\nwait 2\nexpect hidden mbLooseEn\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> grids = Grids(r.output);
    ASSERT_EQ(grids.size(), 2u) << r.output;
    EXPECT_EQ(grids[1], grids[0]);
}

// The timer's text in each dump, as seconds (h:mm:ss).
std::vector<int> SecondsShown(const std::string& output) {
    std::vector<int> seconds;
    for (const std::string& line : LinesWith(output, "Label Timer ")) {
        int h = 0, m = 0, s = 0;
        char colon1 = 0, colon2 = 0;
        std::istringstream time(line.substr(line.find('"') + 1));
        time >> h >> colon1 >> m >> colon2 >> s;
        seconds.push_back(h * 3600 + m * 60 + s);
    }
    return seconds;
}

// Closed on the logic grid (the end of a script, SIGTERM and the end of --frames post the same
// close as the window's close button), the program starts again with the same candidates and the
// clock where it stood.
TEST_F(LogicGridScreen, AClosedProgramStartsAgainWithTheSameGridAndClock) {
    // The limit falls a few frames after the dump, so the clock runs on less than a second.
    for (const CloseWay& way : EveryCloseWay(240)) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(folder.Path() / "settings.dat");
        std::filesystem::remove(folder.Path() / "progress.dat");
        SaveKnownPuzzle();
        FindPanel();
        // The headless clock starts at zero, which the stopwatch reads as "not started".
        const ProgramResult first = RunAndClose(way, {exe, "--headless"},
                                                "wait 60\nclick buttonPlayEin\nwait 1\n" +
                                                    SolvingTaps(3) + "wait 150\ndump\n",
                                                HeadlessDrivers(), folder);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        const ProgramResult again =
            RunScript("wait 2\nexpect state MenuState\nclick buttonPlayEin\nwait 1\n"
                      "expect hidden diff\ndump\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        // Three candidates ruled out of the opening; that board comes back.
        const std::vector<std::string> before = Grids(first.output);
        const std::vector<std::string> after = Grids(again.output);
        ASSERT_EQ(before.size(), 1u) << first.output;
        ASSERT_EQ(after.size(), 1u) << again.output;
        EXPECT_NE(before[0], opening);
        EXPECT_EQ(after[0], before[0]);
        const std::vector<int> was = SecondsShown(first.output);
        const std::vector<int> is = SecondsShown(again.output);
        ASSERT_EQ(was.size(), 1u) << first.output;
        ASSERT_EQ(is.size(), 1u) << again.output;
        EXPECT_GE(was[0], 3);
        // A program waiting for SIGTERM plays on after its dump until the signal arrives.
        if (way.how == CloseBy::Terminate)
            EXPECT_GE(is[0], was[0]);
        else
            EXPECT_TRUE(is[0] == was[0] || is[0] == was[0] + 1) << was[0] << " then " << is[0];
    }
}

TEST_F(LogicGridScreen, RulingOutATrueValueShowsTheLossBoxAndRestartBringsTheOpeningBack) {
    SaveKnownPuzzle();
    FindPanel();
    // The first cell the openings left open.
    const CandidateCube& cube = puzzle->GetCandidates();
    int32_t column = -1;
    int32_t row = -1;
    for (int32_t r = 0; r < 5 && column < 0; ++r) {
        for (int32_t c = 0; c < 5 && column < 0; ++c) {
            if (!cube.IsDetermined(c, r)) {
                column = c;
                row = r;
            }
        }
    }
    ASSERT_GE(column, 0);
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\nexpect hidden mbLooseEn\n" +
                  Tap(column, row, puzzle->GetSolution().At(row, column)) +
                  "wait 1\nexpect visible mbLooseEn\nwait 1\nexpect visible mbLooseEn\n"
                  "click mbButtonRestartEn\nwait 1\nexpect hidden mbLooseEn\nexpect points 0 0\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

TEST_F(LogicGridScreen, ArrowsMoveTheCursorSpaceRulesOutAndEnterKeepsTheCandidate) {
    SaveKnownPuzzle();
    // An open cell with two wrong candidates on its upper line (values 1 to 3).
    const CandidateCube& cube = puzzle->GetCandidates();
    const LogicGridSolution& solution = puzzle->GetSolution();
    int32_t column = -1;
    int32_t row = -1;
    std::vector<int32_t> wrong;
    for (int32_t r = 0; r < 5 && column < 0; ++r) {
        for (int32_t c = 0; c < 5 && column < 0; ++c) {
            std::vector<int32_t> values;
            for (int32_t v = 1; v <= 3; ++v) {
                if (cube.IsPossible(c, r, v) && v != solution.At(r, c))
                    values.push_back(v);
            }
            if (!cube.IsDetermined(c, r) && values.size() >= 2) {
                column = c;
                row = r;
                wrong = values;
            }
        }
    }
    ASSERT_GE(column, 0);
    auto key = [](int code, int times) {
        std::string out;
        for (int i = 0; i < times; ++i)
            out += "keydown " + std::to_string(code) + "\nkeyup " + std::to_string(code) + "\n";
        return out;
    };
    const std::string cell = std::string(1, static_cast<char>('A' + row));
    // The first arrow shows the cursor on the first candidate; the rest walk to the cell.
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + key(40, 1) + key(40, row * 2) +
                  key(39, column * 3 + wrong[0] - 1) + "dump\n" + key(32, 1) + "wait 1\ndump\n" +
                  key(39, wrong[1] - wrong[0]) + key(13, 1) + "wait 1\nexpect visible mbLooseEn\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::string cursor =
        "cursor " + cell + std::to_string(wrong[0]) + " column " + std::to_string(column + 1);
    const size_t first = r.output.find(cursor);
    ASSERT_NE(first, std::string::npos) << r.output;
    // Each row of the grid lists its columns' possible values, separated by "/".
    auto cellValues = [&](size_t from) {
        const size_t line = r.output.rfind('\n', r.output.find(cursor, from)) + 1;
        const size_t at = r.output.find("| " + cell + " ", line) + 4;
        std::string rowText = r.output.substr(at, r.output.find(" |", at) - at);
        for (int32_t c = 0; c < column; ++c)
            rowText = rowText.substr(rowText.find('/') + 1);
        return rowText.substr(0, rowText.find('/'));
    };
    const std::string before = cellValues(0);
    const std::string after = cellValues(first + 1);
    EXPECT_NE(before.find(static_cast<char>('0' + wrong[0])), std::string::npos) << before;
    EXPECT_EQ(after.find(static_cast<char>('0' + wrong[0])), std::string::npos) << after;
}

TEST_F(LogicGridScreen, CheckFindsNoWrongCellOnAFreshPuzzle) {
    SaveKnownPuzzle();
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\nclick EnMenu\nwait 1\nexpect text "
                  "EnCheckResult \nclick EnCheck\nwait 1\n"
                  "expect text EnCheckResult No cell is wrong so far\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// A game saved with the first clue's two items ruled out so that the clue can no longer hold: the
// screen opens lost, marks that clue, and a restart clears the mark.
TEST_F(LogicGridScreen, ABrokenClueIsMarkedUntilRestart) {
    SaveKnownPuzzle();
    const Rule* target = nullptr;
    for (const auto& rule : puzzle->GetClues()) {
        if (!rule->IsOpening()) {
            target = rule.get();
            break;
        }
    }
    const auto* pair = dynamic_cast<const PairRule*>(target);
    ASSERT_NE(pair, nullptr);
    // Item 1 left possible in one column only and item 2 in one other, tried until the clue
    // cannot hold: what a player's eliminations could leave.
    CandidateCube& cube = puzzle->GetCandidates();
    const CandidateCube::Entries start = cube.GetEntries();
    auto only = [](CandidateCube::Entries& entries, int32_t row, int32_t value, int32_t column) {
        for (int32_t c = 0; c < 5; ++c)
            if (c != column)
                entries[static_cast<size_t>(c * 36 + row * 6 + value - 1)] = 0;
    };
    bool found = false;
    for (int32_t a = 0; a < 5 && !found; ++a) {
        for (int32_t b = 0; b < 5 && !found; ++b) {
            CandidateCube::Entries entries = start;
            only(entries, pair->row1, pair->value1, a);
            only(entries, pair->row2, pair->value2, b);
            cube.SetEntries(entries);
            found = !puzzle->ContradictedClues().empty();
        }
    }
    ASSERT_TRUE(found);
    const std::vector<int32_t> broken = puzzle->ContradictedClues();
    ASSERT_FALSE(broken.empty());
    const std::string clue =
        "!" + puzzle->GetClues()[static_cast<size_t>(broken[0])]->GetText().ToUtf8();
    ASSERT_NO_FATAL_FAILURE(
        EditSavedSettings(folder.Path(), [this](SettingsRecord& record, RewardProgress&) {
            puzzle->Save(record.logicGrid);
        }));
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\nexpect visible mbLooseEn\ndump\n"
                  "click mbButtonRestartEn\nwait 1\nexpect hidden mbLooseEn\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The two dumps: in the loss and after the restart. A marked clue follows the list's ": " or
    // "; ".
    const size_t second =
        r.output.find("Window GameEnMenu", r.output.find("Window GameEnMenu") + 1);
    ASSERT_NE(second, std::string::npos) << r.output;
    const std::string lost = r.output.substr(0, second);
    const std::string restarted = r.output.substr(second);
    EXPECT_NE(lost.find(clue), std::string::npos) << clue << "\n" << lost;
    EXPECT_EQ(restarted.find(": !"), std::string::npos) << restarted;
    EXPECT_EQ(restarted.find("; !"), std::string::npos) << restarted;
}

// The README's picture of a 6 x 6 game in progress, made again on every test run.
TEST_F(LogicGridScreen, ReadmeScreenshotOfASixBySixGameInProgress) {
    SaveKnownPuzzle(6);
    FindPanel();
    const std::string shot = std::string(VANTOREL_DOCS_DIR) + "/cogitarn-logicgrid.png";
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayEin\nwait 1\n" + SolvingTaps(40) +
                  "keydown 40\nkeyup 40\nkeydown 40\nkeyup 40\nwait 2\nexpect hidden mbLooseEn\n"
                  "shot " +
                  shot + "\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectScreenPicture(shot, 480, 640);
}

} // namespace

// The Sudoku screen over the generated pack, played by scripts as a person would: taps on the
// board and the digit pop-up, the desktop keys, the menu, checkpoints, made puzzles, the hint.
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudoku/SudokuSolver.h"
#include "tests/common/PackRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using namespace TestSupport;

// The board as its dump line shows it.
struct BoardView {
    int32_t x = 0, y = 0, w = 0;
    std::string cells, givens, marks, conflicts, hint, selected, same, sameMarks, area, usedUp;
    bool won = false;

    [[nodiscard]] SudokuDigits Digits(bool givensOnly) const {
        SudokuDigits d{};
        for (size_t k = 0; k < 81; ++k) {
            if (cells[k] != '.' && (!givensOnly || givens[k] == 'g'))
                d[k] = static_cast<uint8_t>(cells[k] - '0');
        }
        return d;
    }
};

std::string Field(const std::string& line, const std::string& key) {
    const size_t at = line.find(" " + key + "=");
    if (at == std::string::npos)
        return {};
    const size_t from = at + key.size() + 2;
    return line.substr(from, line.find(' ', from) - from);
}

// Every board line of a run's output, in order.
std::vector<BoardView> Boards(const std::string& output) {
    std::vector<BoardView> boards;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        const size_t at = line.find("SudokuFigure SuFigure ");
        if (at == std::string::npos)
            continue;
        BoardView b;
        std::istringstream words(line.substr(at + 22));
        words >> b.x >> b.y >> b.w;
        b.cells = Field(line, "cells");
        b.givens = Field(line, "givens");
        b.marks = Field(line, "marks");
        b.conflicts = Field(line, "conflicts");
        b.hint = Field(line, "hint");
        b.selected = Field(line, "selected");
        b.won = Field(line, "won") == "yes";
        b.same = Field(line, "same");
        b.sameMarks = Field(line, "samemarks");
        b.area = Field(line, "area");
        b.usedUp = Field(line, "usedup");
        if (b.cells.size() == 81 && b.givens.size() == 81)
            boards.push_back(b);
    }
    return boards;
}

// The text of the hint label in a dump (line breaks shown as \n).
std::string HintText(const std::string& output) {
    const size_t at = output.find("Label HintTextSu ");
    if (at == std::string::npos)
        return {};
    const size_t quote = output.find('"', at);
    return output.substr(quote + 1, output.find('\n', quote) - quote - 2);
}

std::string Key(int32_t code) {
    return "key " + std::to_string(code) + "\n";
}

constexpr int32_t LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40, BACKSPACE = 8;

class SudokuScreen : public PackRun {
protected:
    SudokuScreen() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    // A fresh player enters, is offered the difficulties, starts one and leaves; the game is
    // kept in settings.dat, so later runs continue it. The test learns the board and solves it.
    void StartGame(const char* difficultyButton = "buttonDif1Su") {
        const ProgramResult r = RunScript(
            "wait 2\nclick buttonPlaySudoku\nwait 1\nexpect visible chooseDifSu\nclick " +
            std::string(difficultyButton) +
            "\nwait 1\nexpect hidden chooseDifSu\ndump\nclick btMenuSu\nclick ExitSu\nwait 1\n"
            "expect state MenuState\nclick buttonExit\nwait 1\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::vector<BoardView> boards = Boards(r.output);
        ASSERT_EQ(boards.size(), 1u) << r.output;
        start = boards[0];
        ASSERT_EQ(SudokuSolver::CountSolutions(start.Digits(true), 2, &solution), 1);
        for (int32_t k = 0; k < 81; ++k) {
            if (start.cells[static_cast<size_t>(k)] == '.')
                empty.push_back(k);
        }
        ASSERT_GT(empty.size(), 20u);
    }

    [[nodiscard]] int32_t Answer(int32_t cell) const { return solution[static_cast<size_t>(cell)]; }

    // A tap at the centre of a cell (the layout's board: 9 cells with a 2-pixel gap per box).
    [[nodiscard]] std::string Tap(int32_t cell) const {
        const int32_t pitch = (start.w - 4) / 9;
        const int32_t r = cell / 9, c = cell % 9;
        return "tap " + std::to_string(start.x + c * pitch + (c / 3) * 2 + pitch / 2) + " " +
               std::to_string(start.y + r * pitch + (r / 3) * 2 + pitch / 2) + "\n";
    }
    // A tap on the cell and the digit in the pop-up it opens.
    [[nodiscard]] std::string Place(int32_t cell, int32_t digit) const {
        return Tap(cell) + "click " + std::to_string(digit) + "Digit\n";
    }
    // Arrow keys from one cell to another, then the digit key.
    static std::string KeysTo(int32_t from, int32_t to) {
        std::string keys;
        for (int32_t dc = to % 9 - from % 9; dc != 0; dc += dc > 0 ? -1 : 1)
            keys += Key(dc > 0 ? RIGHT : LEFT);
        for (int32_t dr = to / 9 - from / 9; dr != 0; dr += dr > 0 ? -1 : 1)
            keys += Key(dr > 0 ? DOWN : UP);
        return keys;
    }

    BoardView start;
    SudokuDigits solution{};
    std::vector<int32_t> empty;
};

TEST_F(SudokuScreen, SolvingByTapsAndKeysWinsOncePaysOnceAndTheStatisticsCountAndReset) {
    StartGame();
    std::string script = "wait 2\nexpect points 0 0\nclick buttonPlaySudoku\nwait 1\n"
                         "expect hidden chooseDifSu\nexpect text DifficultySu Easy\n"
                         "expect hidden savingLayerSu\n";
    const size_t half = empty.size() / 2;
    for (size_t i = 0; i < half; ++i)
        script += Place(empty[i], Answer(empty[i]));
    // The rest by keys, from the cell the last tap selected.
    for (size_t i = half; i < empty.size(); ++i) {
        if (i + 1 == empty.size())
            script += "expect hidden mbLayerSu\n";
        script += KeysTo(empty[i - 1], empty[i]) + Key('0' + Answer(empty[i]));
    }
    script += "wait 1\nexpect visible mbLayerSu\nexpect text gotScoresSu 50\n"
              "expect text haveScoresSu 50\nexpect points 50 50\ndump\n"
              "click mbButtonOkSu\nexpect hidden mbLayerSu\n"
              // A solved board stays solved: Undo is off, the U key and a tap on the last cell
              // change nothing, and nothing is paid again.
              "expect disabled UndoSu\nclick UndoSu\n" +
              Key('U') + Tap(empty.back()) +
              "wait 1\nexpect hidden mbLayerSu\nexpect hidden DigitsLayer\n"
              "expect points 50 50\ndump\n"
              "click btMenuSu\nclick buttonStatistics\nexpect checked buttonStatDif1Su\n"
              "expect text StatCountSolved 1\nclick buttonStatReset\nexpect visible mbSure\n"
              "click mbSureNo\nexpect hidden mbSure\nexpect text StatCountSolved 1\n"
              "click buttonStatReset\nclick mbSureYes\nexpect text StatCountSolved 0\n"
              "expect text StatMinTime \nclick buttonStatBack\nexpect visible menuSu\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> boards = Boards(r.output);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_TRUE(boards[0].won);
    EXPECT_EQ(boards[0].Digits(false), solution);
    EXPECT_EQ(boards[0].givens, std::string(81, 'g'));
    // The won board is as it was.
    EXPECT_TRUE(boards[1].won);
    EXPECT_EQ(boards[1].Digits(false), solution);
}

TEST_F(SudokuScreen, AClashIsMarkedTheHintPointsAtAWrongDigitAndOtherwiseNamesAStep) {
    StartGame();
    // A digit that clashes with a given of the cell's row.
    const int32_t clashCell = empty[0];
    int32_t clashDigit = 0;
    for (int32_t c = 0; c < 9 && clashDigit == 0; ++c) {
        const char given = start.cells[static_cast<size_t>(clashCell / 9 * 9 + c)];
        if (given != '.')
            clashDigit = given - '0';
    }
    ASSERT_NE(clashDigit, 0);
    // A wrong digit that clashes with nothing on the board: only the hint can tell.
    int32_t quietCell = -1, quietDigit = 0;
    SudokuDigits digits = start.Digits(false);
    digits[static_cast<size_t>(clashCell)] = static_cast<uint8_t>(Answer(clashCell));
    for (size_t i = 1; i < empty.size() && quietCell < 0; ++i) {
        const int32_t k = empty[i];
        for (int32_t d = 1; d <= 9 && quietCell < 0; ++d) {
            bool clash = d == Answer(k);
            for (int32_t j = 0; j < 81 && !clash; ++j) {
                const bool peer = j / 9 == k / 9 || j % 9 == k % 9 ||
                                  (j / 27 == k / 27 && j % 9 / 3 == k % 9 / 3);
                clash = peer && digits[static_cast<size_t>(j)] == d;
            }
            if (!clash) {
                quietCell = k;
                quietDigit = d;
            }
        }
    }
    ASSERT_GE(quietCell, 0);
    const std::string hint = "click btMenuSu\nclick buttonNextStepSu\nexpect visible hintSu\n"
                             "expect hidden menuSu\ndump\n";
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\n" + Place(clashCell, clashDigit) + "dump\n" +
        Place(clashCell, Answer(clashCell)) + Place(quietCell, quietDigit) + "dump\n" + hint +
        // A tap on the board closes the hint and does nothing else; the next one plays.
        Tap(quietCell) + "expect hidden hintSu\nexpect hidden DigitsLayer\n" +
        Place(quietCell, Answer(quietCell)) + hint);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> boards = Boards(r.output);
    ASSERT_EQ(boards.size(), 4u);
    EXPECT_EQ(boards[0].conflicts, std::to_string(clashCell));
    // Only the player's digit is marked; the given it clashes with stays as it was.
    EXPECT_EQ(boards[0].givens, start.givens);
    // The quiet wrong digit breaks no rule that the board can see.
    EXPECT_EQ(boards[1].conflicts, "-");
    EXPECT_EQ(boards[2].hint, "wrong:" + std::to_string(quietCell));
    const std::string where = "row " + std::to_string(quietCell / 9 + 1) + ", column " +
                              std::to_string(quietCell % 9 + 1);
    // The hint after the wrong digit is taken back: a step on an empty cell, worded with its digit.
    ASSERT_EQ(boards[3].hint.rfind("step:", 0), 0u) << boards[3].hint;
    const int32_t stepCell = LeadingNumber(std::string_view(boards[3].hint).substr(5));
    EXPECT_EQ(boards[3].cells[static_cast<size_t>(stepCell)], '.');
    digits[static_cast<size_t>(quietCell)] = static_cast<uint8_t>(Answer(quietCell));
    EXPECT_EQ(boards[3].Digits(false), digits) << "the hint placed a digit";
    const std::string wrongText = HintText(r.output.substr(r.output.find("hint=wrong")));
    EXPECT_NE(wrongText.find("is wrong"), std::string::npos) << wrongText;
    EXPECT_NE(wrongText.find(where), std::string::npos) << wrongText;
    const std::string stepText = HintText(r.output.substr(r.output.find("hint=step")));
    EXPECT_NE(stepText.find(std::to_string(Answer(stepCell))), std::string::npos) << stepText;
    EXPECT_TRUE(stepText.rfind("Hidden single", 0) == 0 || stepText.rfind("Naked single", 0) == 0)
        << stepText;
}

TEST_F(SudokuScreen, CheckpointsWalkBackFromCheckpointToCheckpointToTheStoredBoard) {
    StartGame("buttonDif3Su");
    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\nexpect visible savingLayerSu\n"
                         "expect text infomSu 1+\n";
    for (size_t i = 0; i < 10; ++i) {
        script += Place(empty[i], Answer(empty[i]));
        if (i == 2)
            script += "click SaveSu\nexpect text infomSu 2\nexpect checked infomSu\ndump\n"
                      "click UndoSu\ndump\n";
        if (i == 3)
            script += "expect text infomSu 2+\nexpect unchecked infomSu\n";
        if (i == 6)
            script += "click SaveSu\nexpect text infomSu 3\ndump\n";
    }
    script += "click LoadSu\nexpect text infomSu 3\nexpect checked infomSu\ndump\n"
              "click LoadSu\nexpect text infomSu 2\ndump\n"
              "click LoadSu\nexpect text infomSu 1+\nexpect disabled UndoSu\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 6u);
    const BoardView& atThree = b[0];
    const BoardView& afterRefusedUndo = b[1];
    const BoardView& atSeven = b[2];
    EXPECT_EQ(afterRefusedUndo.cells, atThree.cells) << "undo went past a checkpoint";
    EXPECT_EQ(b[3].cells, atSeven.cells);
    EXPECT_EQ(b[4].cells, atThree.cells);
    EXPECT_EQ(b[5].cells, start.cells);
    EXPECT_NE(atThree.cells, atSeven.cells);
}

TEST_F(SudokuScreen, AMadePuzzleNeedsOneSolutionToStartAndEarnsNothing) {
    SudokuGenerator generator(0);
    const SudokuGenerator::Puzzle puzzle = generator.Next();
    std::vector<int32_t> givens;
    for (int32_t k = 0; k < 81; ++k) {
        if (puzzle.givens[static_cast<size_t>(k)] != 0)
            givens.push_back(k);
    }
    // A given whose absence leaves the other digits with more than one solution.
    int32_t held = -1;
    for (int32_t k : givens) {
        SudokuDigits fewer = puzzle.givens;
        fewer[static_cast<size_t>(k)] = 0;
        if (SudokuSolver::CountSolutions(fewer, 2, nullptr) == 2) {
            held = k;
            break;
        }
    }
    ASSERT_GE(held, 0);
    const auto digit = [&](int32_t k) { return puzzle.solution[static_cast<size_t>(k)]; };

    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\nclick buttonDif1Su\n"
                         "click btMenuSu\nclick buttonCreateSu\nwait 1\n"
                         "expect visible PlayCreatedSu\nexpect hidden PencilSu\n"
                         "expect hidden savingLayerSu\nexpect text DifficultySu \n";
    // No game was read from a dump here: the board is where the layout puts it.
    start.x = 22;
    start.y = 64;
    start.w = 436;
    // Two fives in one row cannot be started; taking one back can.
    script += Place(0, 5) + "expect enabled PlayCreatedSu\n" + Place(1, 5) +
              "expect disabled PlayCreatedSu\nclick UndoSu\nexpect enabled PlayCreatedSu\n"
              "click UndoSu\n";
    for (int32_t k : givens) {
        if (k != held)
            script += Place(k, digit(k));
    }
    script += "click PlayCreatedSu\nwait 1\nexpect visible PlayCreatedSu\nexpect visible hintSu\n"
              "click hintSu\nexpect hidden hintSu\n" +
              Place(held, digit(held)) +
              "click PlayCreatedSu\nwait 1\nexpect hidden PlayCreatedSu\nexpect visible PencilSu\n"
              "expect text DifficultySu User\ndump\n";
    // Going back with no save point returns to the puzzle as entered, not to the easy game
    // that was on the board before.
    int32_t open = 0;
    while (puzzle.givens[static_cast<size_t>(open)] != 0)
        ++open;
    script += Place(open, digit(open)) + "click LoadSu\ndump\n";
    for (int32_t k = 0; k < 81; ++k) {
        if (puzzle.givens[static_cast<size_t>(k)] == 0)
            script += Place(k, digit(k));
    }
    script += "wait 1\nexpect visible mbLayerSu\nexpect text gotScoresSu 0\n"
              "expect text haveScoresSu 0\nexpect points 0 0\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(b[0].Digits(true), puzzle.givens) << "the entered digits are the givens";
    EXPECT_EQ(b[0].Digits(false), puzzle.givens);
    EXPECT_EQ(b[1].cells, b[0].cells);
    EXPECT_TRUE(b[2].won);
    EXPECT_NE(HintText(r.output).find("more than one solution"), std::string::npos);
}

TEST_F(SudokuScreen, LeavingWhileMakingAPuzzleComesBackToANewEasyGame) {
    StartGame("buttonDif4Su");
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\nexpect text DifficultySu Expert\n"
        "click btMenuSu\nclick buttonCreateSu\n" +
        Place(40, 5) +
        "dump\nclick btMenuSu\nclick ExitSu\nwait 1\nexpect state MenuState\n"
        "click buttonPlaySudoku\nwait 1\nexpect hidden PlayCreatedSu\nexpect visible PencilSu\n"
        "expect text DifficultySu Easy\nexpect hidden savingLayerSu\nexpect hidden chooseDifSu\n"
        "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[0].cells, std::string(40, '.') + "5" + std::string(40, '.'));
    // A picked easy puzzle: givens where its digits are, nothing of the one being made.
    EXPECT_NE(b[1].givens, std::string(81, '.'));
    EXPECT_EQ(b[1].Digits(true), b[1].Digits(false));
    EXPECT_EQ(SudokuSolver::CountSolutions(b[1].Digits(true), 2, nullptr), 1);
}

TEST_F(SudokuScreen, SelectFirstModeOpensThePopUpOnTheSecondTapAndMarksCycleThroughCrossedOut) {
    StartGame();
    // An empty cell in the last column, away from the top and bottom rows.
    int32_t cell = -1;
    for (int32_t k : empty) {
        if (k % 9 == 8 && k / 9 > 0 && k / 9 < 8) {
            cell = k;
            break;
        }
    }
    ASSERT_GE(cell, 0);
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\nclick btMenuSu\nclick buttonSettingsSu\n"
        "expect checked SoundSu\n"
        "click PencilModeSu2\nexpect checked PencilModeSu2\nexpect unchecked PencilModeSu1\n"
        "click ShowCrossedNumsSu\nexpect checked ShowCrossedNumsSu\nclick buttonSettingsBackSu\n"
        "click buttonBackToGame\nexpect checked PencilSu\nexpect disabled PencilSu\n" +
        Tap(cell) + "expect hidden DigitsLayer\nexpect visible SelectedSquare\n" +
        "click 3\ndump\nclick 3\ndump\nclick 3\ndump\n" + Tap(cell) +
        "expect visible DigitsLayer\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b[0].marks, std::to_string(cell) + ":3");
    EXPECT_EQ(b[1].marks, std::to_string(cell) + ":~3");
    EXPECT_EQ(b[2].marks, "-");
    // In the last column the pop-up lines up with the frame's right edge, over the cell.
    auto rect = [&r](const std::string& name) {
        const size_t at = r.output.rfind(" " + name + " ");
        std::istringstream words(r.output.substr(at + name.size() + 2));
        std::vector<int32_t> v(4);
        words >> v[0] >> v[1] >> v[2] >> v[3];
        return v;
    };
    const std::vector<int32_t> frame = rect("SelectedSquare");
    const std::vector<int32_t> layer = rect("DigitsLayer");
    const int32_t lineShift = (8 * 2) / 3;
    EXPECT_EQ(layer[0] + layer[2], frame[0] + frame[2] - lineShift);
    EXPECT_EQ(layer[1], frame[1] - layer[3] / 3 - (cell / 9 * 2) / 3);
}

TEST_F(SudokuScreen, TheScratchSheetDrawsWithThePenChosenWipesAndClosesWithTheMenu) {
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\nclick buttonDif1Su\nexpect hidden DrawingPanel\n"
        "click ArrowsSu\nexpect visible DrawingPanel\nexpect visible SuDrawPanel\n"
        "expect checked greenarrowSu\nclick redarrowSu\nexpect checked redarrowSu\n"
        "expect unchecked greenarrowSu\n"
        "down 100 100\nmove 150 120\nmove 200 140\nup 200 140\ndump\n"
        "click freearrowSu\nexpect unchecked redarrowSu\n"
        "down 100 300\nmove 110 300\nmove 120 300\nmove 130 300\nup 130 300\ndump\n"
        "click erasearrowSu\ndump\nclick btMenuSu\nexpect unchecked ArrowsSu\n"
        "expect hidden DrawingPanel\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> sheets;
    for (size_t at = r.output.find(" DrawingPanel "); at != std::string::npos;
         at = r.output.find(" DrawingPanel ", at + 1))
        sheets.push_back(r.output.substr(r.output.find("pen ", at),
                                         r.output.find('\n', at) - r.output.find("pen ", at)));
    EXPECT_EQ(sheets,
              (std::vector<std::string>{"pen 1 strokes 1", "pen 2 strokes 4", "pen 2 strokes 0"}));
}

TEST_F(SudokuScreen, KeysMarkPlaceClearUndoAndMoveTheSelection) {
    StartGame();
    const int32_t cell = empty[0];
    const int32_t right = cell % 9 < 8 ? cell + 1 : cell - 8;
    // Two taps: the pop-up opens and closes again, the frame stays on the cell; a third opens it.
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\n" + Tap(cell) + "expect visible DigitsLayer\n" +
        Tap(cell) + "expect hidden DigitsLayer\n" + Tap(cell) + "expect visible DigitsLayer\n" +
        Tap(cell) + "expect hidden DigitsLayer\n" + Key('P') + "expect checked PencilSu\n" +
        Key('3') + Key('7') + "dump\n" + Key('P') + "expect unchecked PencilSu\n" + Key('5') +
        "dump\n" + Key(BACKSPACE) + "dump\n" + Key('U') + "dump\n" + Key(RIGHT) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[0].marks, std::to_string(cell) + ":37");
    EXPECT_EQ(b[0].cells, start.cells);
    EXPECT_EQ(b[1].cells[static_cast<size_t>(cell)], '5');
    EXPECT_EQ(b[2].cells[static_cast<size_t>(cell)], '.');
    EXPECT_EQ(b[3].cells[static_cast<size_t>(cell)], '5');
    // Undo takes the frame away; the next arrow brings it back next to where it was.
    EXPECT_EQ(b[3].selected, "-");
    EXPECT_EQ(b[4].selected, std::to_string(right));
}

TEST_F(SudokuScreen, TheClockRunsOnFromTheTimeTheGameWasLeftAt) {
    // Three seconds of play at 50 frames a second, ten seconds at the menu, then back. The script's
    // clock starts at zero, which a stopwatch counting whole seconds reads as not started, so the
    // game begins a second in.
    const ProgramResult r =
        RunScript("wait 60\nclick buttonPlaySudoku\nwait 1\nclick buttonDif1Su\nwait 150\n"
                  "expect text TimeSu 0:00:03\nclick btMenuSu\nclick ExitSu\nwait 500\n"
                  "click buttonPlaySudoku\nwait 1\nexpect text TimeSu 0:00:03\nwait 50\n"
                  "expect text TimeSu 0:00:04\n");
    EXPECT_EQ(r.exitCode, 0) << r.output;
}

// The cells a board field lists ("3,12,40"; "-" for none).
std::set<int32_t> CellSet(const std::string& field) {
    std::set<int32_t> cells;
    std::istringstream in(field);
    std::string item;
    while (std::getline(in, item, ','))
        if (item != "-" && !item.empty())
            cells.insert(LeadingNumber(item));
    return cells;
}

// The cells whose marks field shows a live (not crossed-out) mark of digit d.
std::set<int32_t> LiveMarks(const std::string& marks, int32_t d) {
    std::set<int32_t> cells;
    std::istringstream in(marks);
    std::string item;
    while (std::getline(in, item, ',')) {
        const size_t colon = item.find(':');
        if (colon == std::string::npos)
            continue;
        const std::string own = item.substr(colon + 1);
        for (size_t i = 0; i < own.size(); ++i) {
            if (own[i] == static_cast<char>('0' + d) && (i == 0 || own[i - 1] != '~'))
                cells.insert(LeadingNumber(item));
        }
    }
    return cells;
}

// The row, column and box of a cell, the cell included.
std::set<int32_t> AreaOf(int32_t cell) {
    std::set<int32_t> cells;
    for (int32_t k = 0; k < 81; ++k) {
        if (k / 9 == cell / 9 || k % 9 == cell % 9 ||
            (k / 27 == cell / 27 && k % 9 / 3 == cell % 9 / 3))
            cells.insert(k);
    }
    return cells;
}

TEST_F(SudokuScreen, SelectingAFiveTintsExactlyTheFivesAndAnEmptyCellItsRowColumnAndBox) {
    StartGame();
    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\n";
    SudokuDigits digits = start.Digits(false);
    // A given 5, or else one the player places first.
    int32_t five = static_cast<int32_t>(start.cells.find('5'));
    if (five < 0) {
        five = *std::find_if(empty.begin(), empty.end(), [&](int32_t k) { return Answer(k) == 5; });
        script += Place(five, 5);
        digits[static_cast<size_t>(five)] = 5;
    }
    // Another 5 placed by the player counts as much as a given one.
    const auto more = std::find_if(empty.begin(), empty.end(),
                                   [&](int32_t k) { return Answer(k) == 5 && k != five; });
    ASSERT_NE(more, empty.end());
    script += Place(*more, 5);
    digits[static_cast<size_t>(*more)] = 5;
    const int32_t open = *std::find_if(
        empty.begin(), empty.end(), [&](int32_t k) { return digits[static_cast<size_t>(k)] == 0; });
    script += "click btMenuSu\nclick buttonHintSu\n" + Tap(five) + "dump\n";
    // A 5 of the player's opens the pop-up too; a tap outside closes it.
    if (start.givens[static_cast<size_t>(five)] != 'g')
        script += Tap(five) + "expect hidden DigitsLayer\n";
    script += Tap(open) + "expect visible DigitsLayer\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 2u);
    std::set<int32_t> fives;
    for (int32_t k = 0; k < 81; ++k) {
        if (digits[static_cast<size_t>(k)] == 5)
            fives.insert(k);
    }
    EXPECT_EQ(b[0].selected, std::to_string(five));
    EXPECT_EQ(CellSet(b[0].same), fives);
    // The 5 marks the filled-in candidates hold, and only those, are tinted too.
    const std::set<int32_t> fiveMarks = LiveMarks(b[0].marks, 5);
    EXPECT_FALSE(fiveMarks.empty());
    EXPECT_EQ(CellSet(b[0].sameMarks), fiveMarks);
    EXPECT_EQ(b[0].area, "-");
    EXPECT_EQ(b[1].selected, std::to_string(open));
    EXPECT_EQ(CellSet(b[1].area), AreaOf(open));
    EXPECT_EQ(b[1].same, "-");
    EXPECT_EQ(b[1].sameMarks, "-");
}

TEST_F(SudokuScreen, TheNinthSevenIsUsedUpOnThePopUpAndPencilButtonAndRemovingOneRestoresIt) {
    StartGame();
    std::vector<int32_t> sevens;
    for (int32_t k : empty) {
        if (Answer(k) == 7)
            sevens.push_back(k);
    }
    ASSERT_FALSE(sevens.empty());
    const int32_t last = sevens.back();
    const int32_t other =
        *std::find_if(empty.begin(), empty.end(), [&](int32_t k) { return Answer(k) != 7; });
    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\n";
    for (size_t i = 0; i + 1 < sevens.size(); ++i)
        script += Place(sevens[i], 7);
    script += Tap(last) +
              "expect visible DigitsLayer\nexpect hidden UsedKey7Su\nexpect hidden UsedPencil7Su\n"
              "click 7Digit\ndump\nexpect visible UsedPencil7Su\nexpect hidden UsedPencil6Su\n" +
              Tap(other) +
              "expect visible UsedKey7Su\nexpect hidden UsedKey6Su\n"
              // Still pressable: a tenth 7 goes in (and clashes); Undo takes it back.
              "click 7Digit\ndump\nclick UndoSu\nexpect visible UsedPencil7Su\n" +
              Tap(last) + Key(BACKSPACE) + "expect hidden UsedPencil7Su\n" + Tap(other) +
              "expect visible DigitsLayer\nexpect hidden UsedKey7Su\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 3u);
    EXPECT_EQ(std::count(b[0].cells.begin(), b[0].cells.end(), '7'), 9);
    EXPECT_EQ(b[0].usedUp, "7");
    EXPECT_EQ(b[1].cells[static_cast<size_t>(other)], '7');
    EXPECT_EQ(b[1].conflicts.find(std::to_string(other)) != std::string::npos, true);
    EXPECT_EQ(b[1].usedUp, "7");
    EXPECT_EQ(b[2].cells[static_cast<size_t>(last)], '.');
    EXPECT_EQ(std::count(b[2].cells.begin(), b[2].cells.end(), '7'), 8);
    EXPECT_EQ(b[2].usedUp, "-");
}

TEST_F(SudokuScreen, EachOptionOffTakesItsLookAwayAndStaysOffAfterARestartLeavingSettingsDatsSize) {
    StartGame();
    const auto settingsSize = std::filesystem::file_size(folder.Path() / "settings.dat");
    const auto options = folder.Path() / "sudoku-options.txt";
    EXPECT_FALSE(std::filesystem::exists(options)) << "nothing was changed yet";
    const int32_t given = static_cast<int32_t>(start.givens.find('g'));
    std::string sevens;
    for (int32_t k : empty) {
        if (Answer(k) == 7)
            sevens += Place(k, 7);
    }
    const int32_t open =
        *std::find_if(empty.rbegin(), empty.rend(), [&](int32_t k) { return Answer(k) != 7; });
    // The given selected, then the empty cell, whose pop-up shows the 7 as it is; a second tap
    // closes the pop-up.
    const auto look = [&](const std::string& key7) {
        return Tap(given) + "dump\n" + Tap(open) + "expect visible DigitsLayer\ndump\nexpect " +
               key7 + " UsedKey7Su\n" + Tap(open) + "expect hidden DigitsLayer\n";
    };
    const std::string settings = "click btMenuSu\nclick buttonSettingsSu\n";
    const std::string back = "click buttonSettingsBackSu\nclick buttonBackToGame\n";
    const std::string leave = "click btMenuSu\nclick ExitSu\nwait 1\nclick buttonExit\nwait 1\n";
    const ProgramResult off =
        RunScript("wait 2\nclick buttonPlaySudoku\nwait 1\n" + sevens + look("visible") +
                  "expect visible UsedPencil7Su\n" + settings +
                  "expect checked HighlightSu\nexpect checked UsedUpSu\nclick HighlightSu\n"
                  "expect unchecked HighlightSu\n" +
                  back + look("visible") + settings + "click UsedUpSu\n" + back + look("hidden") +
                  "expect hidden UsedPencil7Su\n" + leave);
    ASSERT_EQ(off.exitCode, 0) << off.output;
    const std::vector<BoardView> b = Boards(off.output);
    ASSERT_EQ(b.size(), 6u);
    // Both on: the given's digit and the empty cell's lines; the 7s used up.
    EXPECT_NE(b[0].same, "-");
    EXPECT_EQ(CellSet(b[1].area), AreaOf(open));
    EXPECT_EQ(b[1].usedUp, "7");
    // Tints off: nothing tinted, the 7s still used up.
    EXPECT_EQ(b[2].same, "-");
    EXPECT_EQ(b[2].sameMarks, "-");
    EXPECT_EQ(b[3].area, "-");
    EXPECT_EQ(b[3].usedUp, "7");
    // Both off.
    EXPECT_EQ(b[5].area, "-");
    EXPECT_EQ(b[5].usedUp, "-");
    EXPECT_EQ(TestSupport::ReadText(options), "highlight=0\nusedup=0\n");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "settings.dat"), settingsSize);

    // A restart keeps both off; turning them on again brings the looks back.
    const ProgramResult again =
        RunScript("wait 2\nclick buttonPlaySudoku\nwait 1\n" + look("hidden") +
                  "expect hidden UsedPencil7Su\n" + settings +
                  "expect unchecked HighlightSu\nexpect unchecked UsedUpSu\nclick HighlightSu\n"
                  "click UsedUpSu\n" +
                  back + look("visible") + "expect visible UsedPencil7Su\n" + leave);
    ASSERT_EQ(again.exitCode, 0) << again.output;
    const std::vector<BoardView> a = Boards(again.output);
    ASSERT_EQ(a.size(), 4u);
    EXPECT_EQ(a[0].same, "-");
    EXPECT_EQ(a[1].area, "-");
    EXPECT_EQ(a[1].usedUp, "-");
    EXPECT_NE(a[2].same, "-");
    EXPECT_EQ(CellSet(a[3].area), AreaOf(open));
    EXPECT_EQ(a[3].usedUp, "7");
    EXPECT_EQ(TestSupport::ReadText(options), "highlight=1\nusedup=1\n");
    EXPECT_EQ(std::filesystem::file_size(folder.Path() / "settings.dat"), settingsSize);
}

// The README's picture of a game in progress with pencil marks, made again on every test run.
TEST_F(SudokuScreen, ReadmeScreenshotOfAGameWithPencilMarks) {
    StartGame();
    std::string script = "wait 2\nclick buttonPlaySudoku\nwait 1\n";
    for (size_t i = 0; i < 12; ++i)
        script += Place(empty[i], Answer(empty[i]));
    // A given near the middle is selected, so its digit's cells and marks show their tint: one
    // whose digit still has a place to go, which the filled-in marks then show.
    SudokuDigits digits = start.Digits(false);
    for (size_t i = 0; i < 12; ++i)
        digits[static_cast<size_t>(empty[i])] = static_cast<uint8_t>(Answer(empty[i]));
    const auto placed = [&digits](int32_t d) {
        return std::count(digits.begin(), digits.end(), static_cast<uint8_t>(d));
    };
    int32_t given = 40;
    while (start.givens[static_cast<size_t>(given)] != 'g' ||
           placed(start.cells[static_cast<size_t>(given)] - '0') == 9)
        given = (given + 1) % 81;
    script += "click btMenuSu\nclick buttonHintSu\n" + Tap(given) + "wait 2\n";
    const std::string shot = std::string(VANTOREL_DOCS_DIR) + "/cogitarn-sudoku.png";
    script += "shot " + shot + "\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> b = Boards(r.output);
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NE(b[0].marks, "-");
    EXPECT_EQ(b[0].selected, std::to_string(given));
    EXPECT_NE(b[0].same.find(','), std::string::npos) << b[0].same;
    EXPECT_NE(b[0].sameMarks, "-");
    ExpectScreenPicture(shot, 480, 640);
}

} // namespace

namespace {

// The text a dump shows for the label name ("0:00:03" for the clock).
std::string LabelText(const std::string& output, const std::string& name) {
    std::string text;
    std::istringstream in(output);
    std::string line;
    while (std::getline(in, line)) {
        if (line.find("Label " + name + " ") == std::string::npos)
            continue;
        const size_t open = line.find('"');
        const size_t close = line.rfind('"');
        if (open != std::string::npos && close > open)
            text = line.substr(open + 1, close - open - 1);
    }
    return text;
}

int32_t ClockSeconds(const std::string& text) {
    int32_t h = 0, m = 0, s = 0;
    char colon = 0;
    std::istringstream in(text);
    in >> h >> colon >> m >> colon >> s;
    return h * 3600 + m * 60 + s;
}

TEST_F(SudokuScreen, ClosingTheProgramOnTheScreenKeepsTheBoardAndTheClock) {
    for (const CloseWay& way : EveryCloseWay(420)) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(folder.Path() / "settings.dat");
        // A game with every candidate filled in, played for a while, the program closed on it.
        const ProgramResult played =
            RunAndClose(way, {exe, "--headless"},
                        "wait 60\nclick buttonPlaySudoku\nwait 1\nclick buttonDif1Su\n"
                        "wait 100\nclick btMenuSu\nclick buttonHintSu\nwait 200\ndump\n",
                        HeadlessDrivers(), folder);
        ASSERT_EQ(played.exitCode, 0) << played.output;
        const std::vector<BoardView> before = Boards(played.output);
        ASSERT_EQ(before.size(), 1u);
        ASSERT_NE(before[0].marks, "-");
        const int32_t seconds = ClockSeconds(LabelText(played.output, "TimeSu"));
        ASSERT_GE(seconds, 5);

        const ProgramResult again = RunScript("wait 2\nclick buttonPlaySudoku\nwait 1\n"
                                              "expect hidden chooseDifSu\ndump\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        const std::vector<BoardView> after = Boards(again.output);
        ASSERT_EQ(after.size(), 1u);
        EXPECT_EQ(after[0].cells, before[0].cells);
        EXPECT_EQ(after[0].marks, before[0].marks);
        // The clock goes on from where it stood (the frames between the dump and the close may
        // have carried it one second on; a program waiting for SIGTERM plays on until the signal
        // arrives, which on a busy machine can be longer).
        const int32_t now = ClockSeconds(LabelText(again.output, "TimeSu"));
        EXPECT_GE(now, seconds);
        if (way.how != CloseBy::Terminate) {
            EXPECT_LE(now, seconds + 1);
        }
    }
}

TEST_F(SudokuScreen, NothingUnderTheMenuOrAPageTakesATapAndMenuPausesOnce) {
    StartGame();
    // Menu, a tap on the board (an empty cell), ten seconds, a tap on Menu again and on the board
    // under the settings page, back to the game: no selection, no pop-up, and the clock stands
    // where it stood when the menu opened.
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlaySudoku\nwait 1\ndump\nclick btMenuSu\n" + Tap(empty[0]) +
        "expect hidden DigitsLayer\nexpect hidden SelectedSquare\nwait 500\nclick btMenuSu\n"
        "click buttonSettingsSu\n" +
        Tap(empty[1]) +
        "expect hidden DigitsLayer\nclick buttonSettingsBackSu\nclick buttonBackToGame\n"
        "expect hidden menuSu\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<BoardView> boards = Boards(r.output);
    ASSERT_EQ(boards.size(), 2u);
    EXPECT_EQ(boards[1].selected, "-");
    EXPECT_EQ(boards[1].cells, boards[0].cells);
    EXPECT_LE(ClockSeconds(LabelText(r.output, "TimeSu")), 1);
}

TEST_F(SudokuScreen, APencilButtonKeepsItsDigitOnTopWhenPressed) {
    StartGame();
    const ProgramResult r = RunScript("wait 2\nclick buttonPlaySudoku\nwait 1\n" + Tap(empty[0]) +
                                      "click 1Digit\nclick PencilSu\nclick 3\nclick 3\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The digits lie over the buttons: in the dump (drawing order) the button comes first.
    const size_t button = r.output.find("StaticImage 3 ");
    const size_t digits = r.output.find("Window ShadowNumbers ");
    ASSERT_NE(button, std::string::npos);
    ASSERT_NE(digits, std::string::npos);
    EXPECT_LT(button, digits);
}

} // namespace

// The Pentomino screen as a player meets it: the chooser, the pieces dragged and tapped onto the
// first figure until the win box shows, and the solved flag after a restart.
#include "engine/io/FileSystem.h"
#include "platform/Png.h"
#include "puzzles/pentomino/PentominoBoard.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/pentomino/PentominoShapes.h"
#include "puzzles/pentomino/PentominoSolver.h"
#include "tests/common/PackRun.h"
#include "tests/common/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>

namespace {

using namespace TestSupport;

// One window line of a dump: class, name, absolute rectangle, and what it shows.
struct DumpLine {
    std::string className;
    std::string name;
    int32_t x = 0, y = 0, w = 0, h = 0;
    std::string shows;
};

std::vector<DumpLine> ParseDump(const std::string& output) {
    std::vector<DumpLine> lines;
    std::istringstream in(output);
    std::string text;
    while (std::getline(in, text)) {
        std::istringstream words(text);
        DumpLine line;
        int32_t visible = 0, enabled = 0;
        if (!(words >> line.className >> line.name >> line.x >> line.y >> line.w >> line.h >>
              visible >> enabled))
            continue;
        std::getline(words, line.shows);
        if (!line.shows.empty() && line.shows[0] == ' ')
            line.shows.erase(0, 1);
        lines.push_back(line);
    }
    return lines;
}

// A piece on screen as the script generator follows it.
struct ScreenPiece {
    int32_t piece = -1; // index in PM_PIECES
    int32_t x = 0, y = 0;
    int32_t orientation = 0;
    [[nodiscard]] bool Filled(int32_t i, int32_t j) const {
        return PmShapeFilled(PM_PIECES[static_cast<size_t>(piece)].num + orientation, i, j);
    }
};

constexpr int32_t SQUARE = 20;

// Writes the taps and drags that bring pieces to their places in a solution. The pieces overlap
// in their trays, so each press picks a square of the piece that no piece drawn above covers,
// and the pressed piece comes to the front as on screen.
class ScriptWriter {
public:
    ScriptWriter(std::vector<ScreenPiece> pieces, int32_t figureX, int32_t figureY)
        : pieces(std::move(pieces)), figureX(figureX), figureY(figureY) {
        for (size_t k = 0; k < this->pieces.size(); ++k)
            order.push_back(k);
    }

    // The piece of that index to the given orientation and figure square.
    bool Place(int32_t piece, const PentominoPlacement& placement, std::string& script) {
        const auto found = std::find_if(pieces.begin(), pieces.end(),
                                        [&](const ScreenPiece& p) { return p.piece == piece; });
        if (found == pieces.end())
            return false;
        const size_t k = static_cast<size_t>(found - pieces.begin());
        const int32_t count = PM_PIECES[static_cast<size_t>(piece)].count;
        while (pieces[k].orientation != placement.orientation) {
            int32_t px = 0, py = 0;
            if (!PressPoint(k, px, py))
                return false;
            script += "tap " + std::to_string(px) + " " + std::to_string(py) + "\n";
            pieces[k].orientation = (pieces[k].orientation + 1) % count;
        }
        const int32_t dx = figureX + placement.x * SQUARE - pieces[k].x;
        const int32_t dy = figureY + placement.y * SQUARE - pieces[k].y;
        if (dx == 0 && dy == 0)
            return true;
        int32_t px = 0, py = 0;
        if (!PressPoint(k, px, py))
            return false;
        script += "down " + std::to_string(px) + " " + std::to_string(py) + "\n";
        script += "move " + std::to_string(px + dx / 2) + " " + std::to_string(py + dy / 2) + "\n";
        script += "move " + std::to_string(px + dx) + " " + std::to_string(py + dy) + "\n";
        script += "up " + std::to_string(px + dx) + " " + std::to_string(py + dy) + "\n";
        pieces[k].x += dx;
        pieces[k].y += dy;
        return true;
    }

    // A tap on the piece: it turns, and it is the piece picked for the keys.
    bool Tap(int32_t piece, std::string& script) {
        for (size_t k = 0; k < pieces.size(); ++k) {
            int32_t px = 0, py = 0;
            if (pieces[k].piece != piece || !PressPoint(k, px, py))
                continue;
            script += "tap " + std::to_string(px) + " " + std::to_string(py) + "\n";
            pieces[k].orientation = PmTurnedOrientation(piece, pieces[k].orientation);
            return true;
        }
        return false;
    }
    [[nodiscard]] const ScreenPiece* Find(int32_t piece) const {
        for (const ScreenPiece& p : pieces) {
            if (p.piece == piece)
                return &p;
        }
        return nullptr;
    }

private:
    // The centre of a square of piece k that is on top there; the piece comes to the front.
    bool PressPoint(size_t k, int32_t& px, int32_t& py) {
        for (int32_t j = 0; j < PM_SHAPE_SIDE; ++j) {
            for (int32_t i = 0; i < PM_SHAPE_SIDE; ++i) {
                if (!pieces[k].Filled(i, j))
                    continue;
                px = pieces[k].x + i * SQUARE + SQUARE / 2;
                py = pieces[k].y + j * SQUARE + SQUARE / 2;
                if (TopAt(px, py) == k) {
                    order.erase(std::find(order.begin(), order.end(), k));
                    order.push_back(k);
                    return true;
                }
            }
        }
        return false;
    }
    [[nodiscard]] size_t TopAt(int32_t px, int32_t py) const {
        for (auto it = order.rbegin(); it != order.rend(); ++it) {
            const ScreenPiece& p = pieces[*it];
            const int32_t dx = px - p.x, dy = py - p.y;
            if (dx >= 0 && dy >= 0 && p.Filled(dx / SQUARE, dy / SQUARE))
                return *it;
        }
        return pieces.size();
    }

    std::vector<ScreenPiece> pieces;
    std::vector<size_t> order; // drawing order, the last on top
    int32_t figureX, figureY;
};

class PentominoScreen : public PackRun {
protected:
    PentominoScreen() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    // The first figure as the program reads it, and one of its solutions.
    void SolveFirstFigure(PentominoSolution& solution) {
        FileSystem files(String::FromUtf8(folder.Path().string()));
        ASSERT_EQ(files.Init(), 0);
        std::vector<PentominoFigure> figures;
        LoadPentominoFigures(files, figures);
        ASSERT_FALSE(figures.empty());
        PentominoSolver solver(figures[0].grid);
        ASSERT_TRUE(solver.Solve(solution));
    }

    // A fresh player opens the chooser; the screen's windows as they lie then.
    void ReadScreen(std::vector<ScreenPiece>& pieces, int32_t& figureX, int32_t& figureY,
                    int32_t& choiceX, int32_t& choiceY) {
        const ProgramResult r = RunScript("wait 2\nclick buttonPlayPentamino\nwait 1\n"
                                          "expect visible ChooseFigure\ndump\n"
                                          "click buttonCancel\nwait 1\nexpect state MenuState\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        bool target = false, choice = false;
        for (const DumpLine& line : ParseDump(r.output)) {
            if (line.className == "PmFigure" && line.name == "figToBuild") {
                figureX = line.x;
                figureY = line.y;
                target = true;
            } else if (line.className == "PmFigure" && line.shows.rfind("figure 0 ", 0) == 0) {
                choiceX = line.x + line.w / 2;
                choiceY = line.y + line.h / 2;
                choice = true;
            } else if (line.className == "PmFigureElement") {
                ASSERT_EQ(line.shows.rfind("piece ", 0), 0u) << line.shows;
                ScreenPiece piece;
                piece.piece = PmPieceByLetter(line.shows[6]);
                piece.x = line.x;
                piece.y = line.y;
                pieces.push_back(piece);
            }
        }
        ASSERT_TRUE(target && choice) << r.output;
        ASSERT_EQ(pieces.size(), static_cast<size_t>(PM_PIECE_COUNT)) << r.output;
    }

    // The centre of the I's first square at home, which lies beside every layer of the screen;
    // empty when the screen has no I.
    static std::string SquareOfTheI(const std::vector<ScreenPiece>& pieces) {
        for (const ScreenPiece& p : pieces) {
            if (p.piece == PmPieceByLetter('I'))
                return SquareOf(p);
        }
        return {};
    }

    std::string ChooseFirstFigure(int32_t choiceX, int32_t choiceY) const {
        return "wait 2\nclick buttonPlayPentamino\nwait 1\ntap " + std::to_string(choiceX) + " " +
               std::to_string(choiceY) +
               "\nclick buttonStart\nwait 1\nexpect hidden ChooseFigure\n";
    }

    // The script that chooses the first figure and places the first `placed` pieces of the
    // solution.
    void PlacingScript(size_t placed, std::string& script, std::string* lastSquare = nullptr) {
        PentominoSolution solution;
        ASSERT_NO_FATAL_FAILURE(SolveFirstFigure(solution));
        std::vector<ScreenPiece> pieces;
        int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
        ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
        ScriptWriter writer(pieces, figureX, figureY);
        script = ChooseFirstFigure(choiceX, choiceY);
        for (size_t p = 0; p < placed; ++p)
            ASSERT_TRUE(writer.Place(static_cast<int32_t>(p), solution[p], script)) << p;
        script += "wait 1\n";
        if (lastSquare != nullptr && placed > 0) {
            const ScreenPiece* last = writer.Find(static_cast<int32_t>(placed - 1));
            ASSERT_NE(last, nullptr);
            *lastSquare = SquareOf(*last);
        }
    }

    // The lines a dump gives for the twelve pieces, in piece order, and the chooser's figure
    // numbers in the order the dump lists them.
    static std::vector<std::string> PieceLines(const std::vector<DumpLine>& lines) {
        std::vector<std::string> pieces;
        for (const DumpLine& line : lines) {
            if (line.className == "PmFigureElement")
                pieces.push_back(line.shows + " at " + std::to_string(line.x) + "," +
                                 std::to_string(line.y));
        }
        std::sort(pieces.begin(), pieces.end());
        return pieces;
    }
    // The pieces of each dump of the screen in turn, each dump's lines as PieceLines gives them.
    static std::vector<std::vector<std::string>>
    PiecesOfEachDump(const std::vector<DumpLine>& lines) {
        std::vector<std::vector<std::string>> dumps;
        for (const DumpLine& line : lines) {
            if (line.className == "Window" && line.name == "GamePmMenu")
                dumps.emplace_back();
            else if (line.className == "PmFigureElement" && !dumps.empty())
                dumps.back().push_back(line.shows + " at " + std::to_string(line.x) + "," +
                                       std::to_string(line.y));
        }
        for (std::vector<std::string>& pieces : dumps)
            std::sort(pieces.begin(), pieces.end());
        return dumps;
    }
    static std::vector<int32_t> ChoiceNumbers(const std::vector<DumpLine>& lines) {
        std::vector<int32_t> numbers;
        for (const DumpLine& line : lines) {
            if (line.className == "PmFigure" && line.name != "figToBuild")
                numbers.push_back(LeadingNumber(std::string_view(line.shows).substr(7)));
        }
        return numbers;
    }
    // The centre of the first square of a piece as it lies at home (orientation 0).
    static std::string SquareOf(const ScreenPiece& piece) {
        for (int32_t j = 0; j < PM_SHAPE_SIDE; ++j) {
            for (int32_t i = 0; i < PM_SHAPE_SIDE; ++i) {
                if (piece.Filled(i, j))
                    return std::to_string(piece.x + i * SQUARE + SQUARE / 2) + " " +
                           std::to_string(piece.y + j * SQUARE + SQUARE / 2);
            }
        }
        return "0 0";
    }
};

TEST_F(PentominoScreen, TheTwelvePiecesOfASolutionWinTheFirstFigureAndTheFlagSurvivesARestart) {
    std::string script, last;
    ASSERT_NO_FATAL_FAILURE(PlacingScript(PM_PIECE_COUNT, script, &last));
    // A tap beside the win box on the last piece placed neither lifts the pieces over the box
    // nor turns the piece: the box's OK button still takes the next tap.
    script += "expect visible mbLayerPm\ntap " + last + "\nclick undo\nwait 1\n" +
              "expect text gotScoresPm 1000\n"
              "expect text haveScoresPm 1000\nexpect points 1000 1000\n"
              "click mbButtonOkPm\nwait 1\nexpect hidden mbLayerPm\nexpect disabled figLine\n"
              "click exit\nwait 1\nclick buttonExit\nwait 2\n";
    ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output << "\n" << script;

    // After a restart the chooser marks the figure solved and the points stay.
    r = RunScript("wait 2\nexpect points 1000 1000\nclick buttonPlayPentamino\nwait 1\n"
                  "click btMenuPm\nclick buttonNewGamePm\nwait 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("figure 0 selected=no solved=yes"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("figure 1 selected=no solved=no"), std::string::npos) << r.output;
}

TEST_F(PentominoScreen, WithoutAllTwelvePiecesThereIsNoWinAndUndoTakesTheLastStepBack) {
    std::string script;
    ASSERT_NO_FATAL_FAILURE(PlacingScript(PM_PIECE_COUNT - 1, script));
    script += "expect hidden mbLayerPm\nexpect points 0 0\ndump\nclick undo\nwait 1\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The eleven placed pieces lie on the figure: 55 squares covered, then one step less.
    EXPECT_NE(r.output.find("covered=55/60 complete=no"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("covered=50/60 complete=no"), std::string::npos) << r.output;
}

// The three pieces laid on the figure are still there after the program closed on the screen
// by the end of its script, SIGTERM or the end of --frames (the count of covered squares is the
// game's own).
TEST_F(PentominoScreen, AClosedProgramStartsAgainWithTheSamePieces) {
    for (const CloseWay& way : EveryCloseWay(2000)) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(folder.Path() / "settings.dat");
        std::filesystem::remove(folder.Path() / "progress.dat");
        std::string script;
        ASSERT_NO_FATAL_FAILURE(PlacingScript(3, script));
        const ProgramResult first = RunAndClose(
            way, {exe, "--headless"}, script + "wait 150\ndump\n", HeadlessDrivers(), folder);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        const ProgramResult again =
            RunScript("wait 2\nclick buttonPlayPentamino\nwait 1\nexpect hidden ChooseFigure\n"
                      "dump\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        EXPECT_NE(first.output.find("covered=15/60 complete=no"), std::string::npos)
            << first.output;
        EXPECT_NE(again.output.find("covered=15/60 complete=no"), std::string::npos)
            << again.output;
    }
}

TEST_F(PentominoScreen, KeysTurnFlipAndMoveThePiecePickedLast) {
    std::vector<ScreenPiece> pieces;
    int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
    ScriptWriter writer(pieces, figureX, figureY);
    const int32_t f = PmPieceByLetter('F');
    std::string script = ChooseFirstFigure(choiceX, choiceY);
    ASSERT_TRUE(writer.Tap(f, script));
    // R turns, F flips, right and up move one square each; then the dump shows the result.
    script += "key 82\nkey 70\nkey 39\nkey 38\nwait 1\ndump\n";
    const ScreenPiece* home = writer.Find(f);
    ASSERT_NE(home, nullptr);
    PentominoPlacement expected;
    expected.orientation = PmFlippedOrientation(f, PmTurnedOrientation(f, home->orientation));
    expected.x = (home->x + SQUARE - figureX) / SQUARE;
    expected.y = (home->y - SQUARE - figureY) / SQUARE;
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("piece " + DescribePentominoPiece(f, expected)), std::string::npos)
        << r.output;
}

TEST_F(PentominoScreen, ASmallDragIsATapAndAReleaseSnapsToTheNearestSquare) {
    std::vector<ScreenPiece> pieces;
    int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
    const int32_t x = PmPieceByLetter('X');
    const ScreenPiece* home = nullptr;
    for (const ScreenPiece& p : pieces)
        home = p.piece == x ? &p : home;
    ASSERT_NE(home, nullptr);
    // The centre square of the X, which no other piece covers in its tray.
    const std::string px = std::to_string(home->x + 2 * SQUARE + SQUARE / 2);
    const std::string py = std::to_string(home->y + 2 * SQUARE + SQUARE / 2);
    auto at = [&](int32_t dx, int32_t dy) {
        return std::to_string(home->x + 2 * SQUARE + SQUARE / 2 + dx) + " " +
               std::to_string(home->y + 2 * SQUARE + SQUARE / 2 + dy);
    };
    // 4 pixels each way is a tap (the X has one orientation, so it stays as it is); then 33
    // pixels right ends 13 pixels past a square and snaps on to 40, 47 up ends 7 past one and
    // snaps back to 40.
    const std::string script = ChooseFirstFigure(choiceX, choiceY) + "down " + px + " " + py +
                               "\nmove " + at(-4, -4) + "\nup " + at(-4, -4) + "\nwait 1\ndump\n" +
                               "down " + px + " " + py + "\nmove " + at(33, -47) + "\nup " +
                               at(33, -47) + "\nwait 1\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> seen;
    for (const DumpLine& line : ParseDump(r.output)) {
        if (line.className == "PmFigureElement" && line.shows.rfind("piece X ", 0) == 0)
            seen.push_back(std::to_string(line.x) + " " + std::to_string(line.y));
    }
    ASSERT_EQ(seen.size(), 2u) << r.output;
    EXPECT_EQ(seen[0], std::to_string(home->x) + " " + std::to_string(home->y));
    EXPECT_EQ(seen[1],
              std::to_string(home->x + 2 * SQUARE) + " " + std::to_string(home->y - 2 * SQUARE));
}

TEST_F(PentominoScreen, TheTrayKeepsEveryPieceApartAndOnTheScreen) {
    std::vector<ScreenPiece> pieces;
    int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
    // Every square of every piece, in screen squares, and which piece it belongs to.
    std::vector<std::array<int32_t, 3>> squares;
    for (size_t k = 0; k < pieces.size(); ++k) {
        for (int32_t j = 0; j < PM_SHAPE_SIDE; ++j) {
            for (int32_t i = 0; i < PM_SHAPE_SIDE; ++i) {
                if (!pieces[k].Filled(i, j))
                    continue;
                const int32_t x = pieces[k].x + i * SQUARE, y = pieces[k].y + j * SQUARE;
                EXPECT_TRUE(x >= 0 && y >= 0 && x + SQUARE <= 480 && y + SQUARE <= 640)
                    << PM_PIECES[static_cast<size_t>(pieces[k].piece)].letter << " at " << x << ","
                    << y;
                squares.push_back({x / SQUARE, y / SQUARE, static_cast<int32_t>(k)});
            }
        }
    }
    // No square of one piece on or beside (corners included) a square of another.
    for (const auto& a : squares) {
        for (const auto& b : squares) {
            if (a[2] < b[2] && std::abs(a[0] - b[0]) <= 1 && std::abs(a[1] - b[1]) <= 1)
                ADD_FAILURE()
                    << PM_PIECES[static_cast<size_t>(pieces[static_cast<size_t>(a[2])].piece)]
                           .letter
                    << " touches "
                    << PM_PIECES[static_cast<size_t>(pieces[static_cast<size_t>(b[2])].piece)]
                           .letter
                    << " at square " << b[0] << "," << b[1];
        }
    }
}

TEST_F(PentominoScreen, TheChooserPagesTheSameAfterPressesOnItsButtonsAndFigures) {
    // Next, Previous, Previous: back on the first page (Previous there does nothing).
    ProgramResult r = RunScript("wait 2\nclick buttonPlayPentamino\nwait 1\nclick buttonNext\n"
                                "click buttonPrev\nclick buttonPrev\nwait 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<DumpLine> lines = ParseDump(r.output);
    EXPECT_EQ(ChoiceNumbers(lines), (std::vector<int32_t>{0, 1, 2, 3})) << r.output;
    // A tap on each figure, then Next: the second page, the last figure tapped not selected.
    std::string script = "wait 2\nclick buttonPlayPentamino\nwait 1\n";
    for (const DumpLine& line : lines) {
        if (line.className == "PmFigure" && line.name != "figToBuild")
            script += "tap " + std::to_string(line.x + line.w / 2) + " " +
                      std::to_string(line.y + line.h / 2) + "\n";
    }
    script += "click buttonNext\nwait 1\ndump\nclick buttonPrev\nwait 1\ndump\n";
    r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = ParseDump(r.output);
    const std::vector<int32_t> numbers = ChoiceNumbers(lines);
    ASSERT_EQ(numbers.size(), 8u) << r.output;
    EXPECT_EQ(std::vector<int32_t>(numbers.begin(), numbers.begin() + 4),
              (std::vector<int32_t>{4, 5, 6, 7}));
    EXPECT_EQ(std::vector<int32_t>(numbers.begin() + 4, numbers.end()),
              (std::vector<int32_t>{0, 1, 2, 3}));
    EXPECT_EQ(r.output.find("selected=yes"), std::string::npos) << r.output;
}

TEST_F(PentominoScreen, WithTheMenuOrTheChooserOpenTapsBeneathChangeNothing) {
    std::vector<ScreenPiece> pieces;
    int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
    const std::string at = SquareOfTheI(pieces);
    ASSERT_FALSE(at.empty());
    // The I's left square lies outside the menu and the chooser; a tap there would turn the I,
    // a drag from there would carry it off. The drag's end, Undo and Start over lie outside the
    // menu; the chooser covers the buttons, so under it only the tap, a drag down the screen's
    // left edge and the turn key are tried.
    const std::string aboveMenu = std::to_string(figureX + 10) + " " + std::to_string(figureY + 30);
    const std::string underMenu = "tap " + at + "\ndown " + at + "\nmove " + aboveMenu + "\nup " +
                                  aboveMenu + "\nclick undo\nclick reset\nkey 82\nwait 1\n";
    const std::string besideChooser =
        "tap " + at + "\ndown " + at + "\nmove 8 300\nup 8 300\n" + "key 82\nwait 1\n";
    const std::string script = ChooseFirstFigure(choiceX, choiceY) + "wait 1\ndump\n" +
                               "click btMenuPm\nwait 1\n" + underMenu + "expect visible MenuPm\n" +
                               "click buttonBackPm\nwait 1\nexpect hidden MenuPm\ndump\n" +
                               "click btMenuPm\nclick buttonNewGamePm\nwait 1\n" + besideChooser +
                               "expect visible ChooseFigure\nclick buttonCancel\nwait 1\n" +
                               "expect hidden ChooseFigure\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // Three dumps of the pieces: before, after the taps under the menu, after those under the
    // chooser; all alike.
    const std::vector<std::vector<std::string>> dumps = PiecesOfEachDump(ParseDump(r.output));
    ASSERT_EQ(dumps.size(), 3u) << r.output;
    EXPECT_EQ(dumps[0].size(), PM_PIECE_COUNT);
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[2], dumps[0]);
}

// With the help page open, a tap or a drag on the I beside it, taps on the bottoms of "Undo",
// "Start over" and "Leave" below it, and the turn key leave the pieces where they lay, the one
// on the figure included.
TEST_F(PentominoScreen, WithTheHelpPageOpenTapsBesideItChangeNothing) {
    std::vector<ScreenPiece> pieces;
    int32_t figureX = 0, figureY = 0, choiceX = 0, choiceY = 0;
    ASSERT_NO_FATAL_FAILURE(ReadScreen(pieces, figureX, figureY, choiceX, choiceY));
    const std::string at = SquareOfTheI(pieces);
    ASSERT_FALSE(at.empty());
    std::string script;
    ASSERT_NO_FATAL_FAILURE(PlacingScript(1, script));
    script += "dump\nclick btMenuPm\nwait 1\nclick buttonHelpPm\nwait 1\n"
              "expect visible GamePmHelp\ntap " +
              at + "\ndown " + at + "\nmove 8 300\nup 8 300\n" +
              "tap 80 630\ntap 240 630\ntap 400 630\nkey 82\nwait 1\n"
              "expect visible GamePmHelp\nexpect state GamePmState\nkey 27\nwait 1\n"
              "expect hidden GamePmHelp\ndump\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::vector<std::string>> dumps = PiecesOfEachDump(ParseDump(r.output));
    ASSERT_EQ(dumps.size(), 2u) << r.output;
    EXPECT_EQ(dumps[0].size(), PM_PIECE_COUNT);
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_NE(r.output.find("covered=5/60"), std::string::npos) << r.output;
}

// The README's picture of a figure half covered, made again on every test run.
TEST_F(PentominoScreen, ReadmeScreenshotOfAFigureHalfCovered) {
    std::string script;
    ASSERT_NO_FATAL_FAILURE(PlacingScript(PM_PIECE_COUNT / 2, script));
    const std::string shot = std::string(VANTOREL_DOCS_DIR) + "/cogitarn-pentomino.png";
    script += "wait 1\nshot " + shot + "\n";
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    ExpectScreenPicture(shot, 480, 640);
}

} // namespace

#include "engine/core/Array.h"
#include "engine/core/Random.h"
#include "engine/io/FileSystem.h"
#include "puzzles/cube/CubeDrag.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"
#include "puzzles/pentomino/PentominoFigure.h"
#include "puzzles/shell/SettingsRecord.h"
#include "tests/common/PackRun.h"
#include "tests/puzzles/shell/SavedSettings.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TestSupport;

// Frames enough for every queued quarter turn to finish (eight frames each, one to apply).
std::string WaitForTurns(size_t turns) {
    return "wait " + std::to_string(turns * 9 + 4) + "\n";
}

class CubeScreen : public PackRun {
protected:
    CubeScreen() : PackRun(COGITARN_PACK_DIR, COGITARN_EXE) {}

    // The pack's figure table.
    bool PackFigures(Array<CubeFigure>& figures) const {
        const std::string xml = ReadText(folder.Path() / "XML/figures.xml");
        return ParseCubeFigures(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), figures);
    }
    // What the dumps printed of one window (its dump line holds window, "Class name "), from
    // the word from on, in the order of the dumps.
    static std::vector<std::string> Described(const std::string& output, const std::string& window,
                                              const std::string& from) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(" " + from);
            if (line.find(window) != std::string::npos && at != std::string::npos)
                lines.push_back(line.substr(at + 1));
        }
        return lines;
    }
    // The cube view's descriptions: "cube STICKERS mode=... figure=... won=...".
    static std::vector<std::string> CubeLines(const std::string& output) {
        return Described(output, "CubeView cubeview ", "cube ");
    }
};

// The text of label name in the dumpIndex-th dump of output.
std::string LabelShown(const std::string& output, const std::string& name, size_t dumpIndex) {
    std::istringstream in(output);
    std::string line;
    size_t seen = 0;
    while (std::getline(in, line)) {
        if (line.find("Label " + name + " ") == std::string::npos)
            continue;
        if (seen++ == dumpIndex) {
            const size_t open = line.find("label \"");
            const size_t close = line.rfind('"');
            return open == std::string::npos || close < open + 7
                       ? line
                       : line.substr(open + 7, close - open - 7);
        }
    }
    return "(no dump)";
}

std::string TimeShown(const std::string& output, size_t dumpIndex) {
    return LabelShown(output, "TimeCu", dumpIndex);
}

// The keys that play a move string: a letter, its modifier 1 once, 2 twice, 3 or an apostrophe
// once with Shift held.
std::string KeysFor(const std::string& moves, size_t& turns) {
    std::string script;
    for (size_t i = 0; i + 1 < moves.size(); i += 2) {
        const std::string key = "key " + std::to_string(static_cast<int>(moves[i] & ~0x20)) + "\n";
        const char modifier = moves[i + 1];
        if (modifier == '1') {
            script += key;
            turns += 1;
        } else if (modifier == '2') {
            script += key + key;
            turns += 2;
        } else {
            script += "keydown 16\n" + key + "keyup 16\n";
            turns += 1;
        }
    }
    return script;
}

// Writes every modifier out, so each letter is followed by exactly one of 1, 2, 3 or '.
std::string Normalised(const std::string& moves) {
    std::string out;
    for (size_t i = 0; i < moves.size(); ++i) {
        out.push_back(moves[i]);
        const bool modified =
            i + 1 < moves.size() &&
            ((moves[i + 1] >= '1' && moves[i + 1] <= '3') || moves[i + 1] == '\'');
        if (modified)
            out.push_back(moves[++i]);
        else
            out.push_back('1');
    }
    return out;
}

TEST_F(CubeScreen, AClassicGameTurnsAnimatesAndUndoesByKeyAndButton) {
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayCube\nwait 2\n"
                  "expect state GameCuState\nexpect visible CuNewGame\n"
                  "click newCuClassic\nwait 2\nexpect hidden CuNewGame\n"
                  "expect text TypeCu classic\ndump\n"
                  "key 82\nwait 3\ndump\nshot " +
                  (folder / "midturn.png") + "\n" + WaitForTurns(1) + "dump\nclick cuback\n" +
                  WaitForTurns(1) + "dump\nkey 85\nkey 8\n" + WaitForTurns(2) +
                  "dump\nclick CuHelp\nexpect visible CubeHelpText\nkey 82\n" + WaitForTurns(1) +
                  "click buttonBackToGame\nexpect hidden CubeHelp\ndump\n"
                  "click menuexit\nwait 2\nexpect state MenuState\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 6u) << r.output;
    const std::string scrambled = lines[0];
    EXPECT_NE(scrambled.find("mode=classic"), std::string::npos) << scrambled;
    EXPECT_NE(scrambled.find("won=0"), std::string::npos);
    EXPECT_EQ(scrambled.find("turning"), std::string::npos);
    // R is axis 1, the R layer, direction 2 in the model's codes; mid-turn the view says so.
    EXPECT_NE(lines[1].find("turning=20101 step="), std::string::npos) << lines[1];
    EXPECT_EQ(lines[1].substr(0, 59), scrambled.substr(0, 59));
    EXPECT_NE(lines[2].substr(0, 59), scrambled.substr(0, 59));
    EXPECT_EQ(lines[3], scrambled);
    // U then Backspace: the turn and its undo leave the cube as it was.
    EXPECT_EQ(lines[4], scrambled);
    // A face key while the help page covers the cube turns nothing.
    EXPECT_EQ(lines[5], scrambled);
    // The picture of the turn in progress is kept beside the programs (the README shows it).
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "midturn.png"));
    std::filesystem::copy_file(folder.Path() / "midturn.png",
                               std::filesystem::path(VANTOREL_BIN_DIR) / "cube-midturn.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(CubeScreen, APuzzleFigureBuiltByKeysWinsSevenHundredFiftyOnce) {
    Array<CubeFigure> figures;
    ASSERT_TRUE(PackFigures(figures));
    ASSERT_GT(figures.Count(), 0);

    // Choose the figure under the chooser's centre and note which it is.
    ProgramResult r = RunScript("wait 2\nclick buttonPlayCube\nwait 2\nclick newCuPuzzle\n"
                                "expect visible CuChooser\nclick figures\nclick newCuPuzzleStart\n"
                                "wait 2\nexpect hidden CuChooser\nexpect text TypeCu puzzle\n"
                                "dump\nclick menuexit\nwait 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    const size_t at = lines[0].find("figure=");
    ASSERT_NE(at, std::string::npos);
    const int32_t id = LeadingNumber(std::string_view(lines[0]).substr(at + 7));
    const CubeFigure* figure = nullptr;
    for (const CubeFigure& f : figures)
        figure = f.imageId == id ? &f : figure;
    ASSERT_NE(figure, nullptr) << lines[0];

    // The player has spent part of earlier points: 100 left of 400 earned.
    ASSERT_NO_FATAL_FAILURE(
        EditSavedSettings(folder.Path(), [](SettingsRecord&, RewardProgress& rewards) {
            rewards.availablePoints = 100;
            rewards.totalPoints = 400;
        }));

    // The game comes back from the settings; the keys build the figure and win. The box shows
    // the points won and the points there are to spend, like every win box.
    size_t turns = 0;
    const std::string keys = KeysFor(Normalised(figure->command.ToUtf8()), turns);
    r = RunScript("wait 2\nclick buttonPlayCube\nwait 2\nexpect text TypeCu puzzle\n" + keys +
                  WaitForTurns(turns) +
                  "expect visible mbLayerCu\nexpect text gotScores 750\n"
                  "expect text haveScores 850\nexpect points 850 1150\ndump\n"
                  // Taps beside the box (the left edges of "← R", "Move 1" and "Undo", the
                  // middle of "Reset", the bottoms of "New game", "Help" and "Leave") and the
                  // turn key leave the won cube and the box as they were.
                  "tap 10 420\ntap 10 474\ntap 10 526\ntap 130 526\ntap 80 630\ntap 240 630\n"
                  "tap 400 630\nkey 82\n" +
                  WaitForTurns(1) +
                  "expect visible mbLayerCu\nexpect hidden CuNewGame\nexpect hidden CubeHelp\n"
                  "expect state GameCuState\nexpect points 850 1150\ndump\n"
                  "click mbButtonOkCu\nexpect visible CuNewGame\n"
                  // The same figure again pays nothing.
                  "click newCuPuzzle\nclick figures\nclick newCuPuzzleStart\nwait 2\n" +
                  keys + WaitForTurns(turns) +
                  "expect visible mbLayerCu\nexpect text gotScores 0\nexpect text haveScores 850\n"
                  "expect points 850 1150\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_NE(lines[0].find("won=1"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1], lines[0]);
}

// The keys that make one layer turn: a face letter for an outer layer; for a middle layer the
// whole-cube letter, then both outer layers turned back. Shift turns the other way.
struct KeyPress {
    char key;
    bool shift;
};
std::vector<KeyPress> KeysForTurn(uint32_t code) {
    std::vector<std::pair<uint32_t, KeyPress>> table;
    const std::pair<char, char> wholeCube[] = {{'R', 'X'}, {'U', 'Y'}, {'F', 'Z'}};
    for (const char face : std::string("RLFBUD")) {
        for (const bool shift : {false, true}) {
            const char16_t text[2] = {static_cast<char16_t>(face), shift ? u'3' : u'1'};
            Array<uint32_t> codes;
            if (!CubeModel::ParseMoves(std::u16string_view(text, 2), codes) || codes.Count() != 1)
                continue;
            table.push_back({codes[0], {face, shift}});
            for (const auto& [turnedFace, letter] : wholeCube) {
                if (turnedFace == face)
                    table.push_back(
                        {CubeMove::Make(CubeMove::Axis(codes[0]), 7, CubeMove::Direction(codes[0])),
                         {letter, shift}});
            }
        }
    }
    auto find = [&table](uint32_t wanted) {
        for (const auto& [c, press] : table) {
            if (c == wanted)
                return press;
        }
        ADD_FAILURE() << "no key turns " << std::hex << wanted;
        return KeyPress{'?', false};
    };
    const uint32_t axis = CubeMove::Axis(code);
    const uint32_t direction = CubeMove::Direction(code);
    if (CubeMove::Layers(code) != 2)
        return {find(code)};
    return {find(CubeMove::Make(axis, 7, direction)), find(CubeMove::Make(axis, 1, direction ^ 3)),
            find(CubeMove::Make(axis, 4, direction ^ 3))};
}

// A classic game's scramble is not in the history, so the undo button cannot take it back; the
// player unscrambles by hand. The scramble is seeded with the tick count at the click, so the
// turns that made the cube shown are found by replaying seeds; keying their inverses, latest
// first, solves the cube and wins.
TEST_F(CubeScreen, AClassicGameUnscrambledTurnByTurnWinsSevenHundredFifty) {
    ProgramResult r = RunScript("wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\n"
                                "wait 2\ndump\nclick cuback\n" +
                                WaitForTurns(1) + "dump\nclick menuexit\nwait 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_EQ(lines[1], lines[0]) << "undo took back part of the scramble";
    const std::string scrambled = lines[0].substr(5, 54);

    // Any seed whose scramble gives these stickers gives turns that undo them.
    std::optional<std::array<uint32_t, 20>> turns;
    for (uint32_t seed = 0; seed < 600000 && !turns; ++seed) {
        Random::Seed(seed);
        const std::array<uint32_t, 20> drawn = CubeModel::ScrambleTurns();
        CubeStickers stickers = CubeModel::Solved();
        for (uint32_t code : drawn)
            CubeModel::ApplyMove(stickers, code);
        std::string text;
        for (uint8_t sticker : stickers)
            text.push_back(static_cast<char>('0' + sticker));
        if (text == scrambled)
            turns = drawn;
    }
    ASSERT_TRUE(turns.has_value()) << "no seed of the first ten minutes gives " << scrambled;

    std::string keys;
    size_t count = 0;
    for (auto turn = turns->rbegin(); turn != turns->rend(); ++turn) {
        for (const KeyPress& press : KeysForTurn(CubeMove::Inverse(*turn))) {
            const std::string key = "key " + std::to_string(static_cast<int>(press.key)) + "\n";
            keys += press.shift ? "keydown 16\n" + key + "keyup 16\n" : key;
            ++count;
        }
    }
    r = RunScript("wait 2\nclick buttonPlayCube\nwait 2\nexpect text TypeCu classic\n" + keys +
                  WaitForTurns(count) +
                  "expect visible mbLayerCu\nexpect text gotScores 750\n"
                  "expect text haveScores 750\nexpect points 750 750\ndump\n"
                  "click mbButtonOkCu\nexpect visible CuNewGame\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_NE(lines[0].find("won=1"), std::string::npos) << lines[0];
    EXPECT_EQ(LabelShown(r.output, "TypeCu", 0), "") << "the game type is still shown";
}

// The chooser pages by nine and no further than the last figure; the figure tapped on the second
// page is the one played. The arrow keys choose as well, turning the page when they leave it.
TEST_F(CubeScreen, TheChooserPagesByNineAndStartsTheFigureTappedThere) {
    Array<CubeFigure> figures;
    ASSERT_TRUE(PackFigures(figures));
    // Two pages, the second with a figure in its centre cell and fewer than nine after the first.
    ASSERT_GT(figures.Count(), 13);
    ASSERT_LE(figures.Count(), 18);

    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlayCube\nwait 2\nclick newCuPuzzle\nclick newCuPuzzlePrew\ndump\n"
        "click newCuPuzzleNext\nclick figures\ndump\nclick newCuPuzzleNext\ndump\n"
        "click newCuPuzzleStart\nwait 2\nexpect hidden CuChooser\ndump\n"
        "click newgame\nclick newCuPuzzle\nclick newCuPuzzlePrew\ndump\n"
        // Right marks the page's first figure (13 is on the other page), then down 3, 6, 9 (the
        // second page), right 10, up 7 (the first page again).
        "key 39\nkey 40\nkey 40\nkey 40\nkey 39\ndump\nkey 38\ndump\n"
        "click newCuPuzzleStart\nwait 2\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // "first=F selected=S" and " hidden" while the chooser is not shown.
    const std::vector<std::string> pages = Described(r.output, "ImageList figures ", "first=");
    ASSERT_EQ(pages.size(), 8u) << r.output;
    EXPECT_EQ(pages[0], "first=0 selected=-1");
    EXPECT_EQ(pages[1], "first=9 selected=13");
    EXPECT_EQ(pages[2], "first=9 selected=13");
    EXPECT_EQ(pages[4], "first=0 selected=13");
    EXPECT_EQ(pages[5], "first=9 selected=10");
    EXPECT_EQ(pages[6], "first=0 selected=7");
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 8u) << r.output;
    EXPECT_NE(lines[3].find("mode=puzzle figure=13 "), std::string::npos) << lines[3];
    EXPECT_NE(lines[7].find("mode=puzzle figure=7 "), std::string::npos) << lines[7];
}

} // namespace

namespace {

// Every layer turn a drag can ask for, made through the window manager: a press on "cubewnd" and
// a release 24 pixels away. The stickers after each drag must be those of the model after the
// move the hit test maps the drag to.
TEST_F(CubeScreen, EveryDragTurnTheHitTestAllowsTurnsTheStickersAsTheModelDoes) {
    // The cube window's place on the screen, from the layout.
    constexpr int windowX = 160;
    constexpr int windowY = 70;
    constexpr int windowW = 300;
    constexpr int windowH = 320;
    struct Drag {
        int x, y, dx, dy;
        uint32_t code;
    };
    // End minus start: up, down and along the picture's two slanted edges, both ways.
    const int directions[6][2] = {{0, -24}, {0, 24}, {-22, -11}, {22, 11}, {22, -11}, {-22, 11}};
    std::vector<Drag> drags;
    std::vector<uint32_t> seen;
    for (int y = 4; y < windowH - 30; y += 3) {
        for (int x = 30; x < windowW - 30; x += 3) {
            for (const auto& d : directions) {
                CubeDrag drag;
                drag.Press(static_cast<float>(x), static_cast<float>(y));
                const uint32_t code =
                    drag.Release(static_cast<float>(x + d[0]), static_cast<float>(y + d[1]));
                if (code == 0 || std::find(seen.begin(), seen.end(), code) != seen.end())
                    continue;
                seen.push_back(code);
                drags.push_back({x, y, d[0], d[1], code});
            }
        }
    }
    // Three axes, three single layers, two directions.
    ASSERT_EQ(drags.size(), 18u);

    std::string script = "wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\n"
                         "dump\n";
    for (const Drag& d : drags) {
        script += "down " + std::to_string(windowX + d.x) + " " + std::to_string(windowY + d.y) +
                  "\nup " + std::to_string(windowX + d.x + d.dx) + " " +
                  std::to_string(windowY + d.y + d.dy) + "\n" + WaitForTurns(1) + "dump\n";
    }
    const ProgramResult r = RunScript(script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), drags.size() + 1) << r.output;
    auto stickersOf = [](const std::string& line) {
        CubeStickers stickers{};
        for (size_t i = 0; i < stickers.size(); ++i)
            stickers[i] = static_cast<uint8_t>(line.at(5 + i) - '0');
        return stickers;
    };
    CubeStickers expected = stickersOf(lines[0]);
    for (size_t i = 0; i < drags.size(); ++i) {
        CubeModel::ApplyMove(expected, drags[i].code);
        EXPECT_EQ(stickersOf(lines[i + 1]), expected)
            << "drag from " << drags[i].x << "," << drags[i].y << " by " << drags[i].dx << ","
            << drags[i].dy << " (move " << std::hex << drags[i].code << ")";
        expected = stickersOf(lines[i + 1]);
    }
}

} // namespace

namespace {

// A turn dragged from the cube and released beyond the cube window's edge still turns: the
// window holds the stylus from press to release.
TEST_F(CubeScreen, ADragReleasedOffTheCubeWindowStillTurns) {
    constexpr int windowX = 160, windowY = 70, windowW = 300, windowH = 320;
    // A press near an edge and a release well outside the window, in a direction the drag
    // reads as a turn.
    std::optional<std::array<int, 4>> found;
    uint32_t code = 0;
    for (int y = 4; y < windowH - 4 && !found; y += 3) {
        for (int x = 4; x < windowW - 4 && !found; x += 3) {
            for (const auto& d : {std::array<int, 2>{0, -1}, {0, 1}, {-2, -1}, {2, 1}, {2, -1}}) {
                const int ex = x + d[0] * 40, ey = y + d[1] * 40;
                if (ex >= 0 && ex < windowW && ey >= 0 && ey < windowH)
                    continue;
                if (windowX + ex < 0 || windowY + ey < 0 || windowY + ey >= 600)
                    continue;
                CubeDrag drag;
                drag.Press(static_cast<float>(x), static_cast<float>(y));
                code = drag.Release(static_cast<float>(ex), static_cast<float>(ey));
                if (code != 0) {
                    found = std::array<int, 4>{x, y, ex, ey};
                    break;
                }
            }
        }
    }
    ASSERT_TRUE(found.has_value());
    const auto& [x, y, ex, ey] = *found;
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\ndump\ndown " +
                  std::to_string(windowX + x) + " " + std::to_string(windowY + y) + "\nmove " +
                  std::to_string(windowX + ex) + " " + std::to_string(windowY + ey) + "\nup " +
                  std::to_string(windowX + ex) + " " + std::to_string(windowY + ey) + "\n" +
                  WaitForTurns(1) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    CubeStickers expected{};
    for (size_t i = 0; i < expected.size(); ++i)
        expected[i] = static_cast<uint8_t>(lines[0].at(5 + i) - '0');
    CubeModel::ApplyMove(expected, code);
    std::string shown;
    for (uint8_t sticker : expected)
        shown.push_back(static_cast<char>('0' + sticker));
    EXPECT_EQ(lines[1].substr(5, shown.size()), shown)
        << "drag from " << x << "," << y << " to " << ex << "," << ey;
}

// With the help page open, the edges of the buttons it leaves uncovered turn nothing and open
// nothing: the cube under it stays as it was.
TEST_F(CubeScreen, WithTheHelpPageOpenTapsBesideItChangeNothing) {
    // Left edges of "← R", "Move 1", "Undo", "Reset" and the bottom of "New game" and "Leave".
    const std::string taps = "tap 10 420\ntap 10 474\ntap 10 526\ntap 130 526\ntap 80 630\n"
                             "tap 400 630\nkey 82\n" +
                             WaitForTurns(1);
    const ProgramResult r =
        RunScript("wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\ndump\n"
                  "click CuHelp\nwait 1\n" +
                  taps +
                  "expect visible CubeHelp\nexpect hidden CuNewGame\nexpect state GameCuState\n"
                  "key 27\nwait 1\nexpect hidden CubeHelp\n" +
                  WaitForTurns(1) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 2u) << r.output;
    EXPECT_EQ(lines[1], lines[0]);
}

// With the new-game layer or the figure chooser open, taps on the buttons each leaves uncovered
// and the turn key change nothing: the cube under it stays as it was, and so does the screen.
TEST_F(CubeScreen, WithTheNewGameLayerOrTheChooserOpenTapsBesideThemChangeNothing) {
    struct Case {
        const char* layer;
        const char* opens;
        const char* taps;
    };
    const Case cases[] = {
        // The left edges of "← R", "Move 1" and "Undo", the middle of "Reset", the bottoms of
        // "Help" and "Leave".
        {"CuNewGame", "click newgame\n",
         "tap 10 420\ntap 10 474\ntap 10 526\ntap 180 526\ntap 240 630\ntap 400 630\n"},
        // The chooser leaves a strip each side: the left edges of "← R", "Move 1", "Undo" and
        // "New game", the right edge of "Leave".
        {"CuChooser", "click newgame\nclick newCuPuzzle\n",
         "tap 10 420\ntap 10 474\ntap 10 526\ntap 10 630\ntap 468 630\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.layer);
        // Each case starts as a fresh player, whom the screen first asks for a new game.
        std::filesystem::remove(folder.Path() / "settings.dat");
        std::filesystem::remove(folder.Path() / "progress.dat");
        const std::string layer = c.layer;
        const ProgramResult r = RunScript(
            "wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\nkey 82\n" +
            WaitForTurns(1) + "dump\n" + c.opens + "wait 1\nexpect visible " + layer + "\n" +
            c.taps + "key 82\n" + WaitForTurns(1) + "expect visible " + layer +
            "\nexpect hidden CubeHelp\nexpect state GameCuState\nexpect text TypeCu classic\n"
            "key 27\nwait 1\nexpect hidden " +
            layer + "\n" + WaitForTurns(1) + "dump\n");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const std::vector<std::string> lines = CubeLines(r.output);
        ASSERT_EQ(lines.size(), 2u) << r.output;
        EXPECT_EQ(lines[1], lines[0]);
    }
}

// Seconds of an h:mm:ss time text.
int SecondsOf(const std::string& time) {
    int h = 0, m = 0, sec = 0;
    char colon1 = 0, colon2 = 0;
    std::istringstream in(time);
    in >> h >> colon1 >> m >> colon2 >> sec;
    return h * 3600 + m * 60 + sec;
}

// Closed on the cube screen (the end of a script, SIGTERM and the end of --frames post the same
// close as the window's close button), the program starts again with the same cube and the clock
// where it stood.
TEST_F(CubeScreen, AClosedProgramStartsAgainWithTheSameCubeAndClock) {
    // The limit falls a few frames after the dump, so the clock runs on less than a second.
    for (const CloseWay& way : EveryCloseWay(260)) {
        SCOPED_TRACE(way.name);
        std::filesystem::remove(folder.Path() / "settings.dat");
        const ProgramResult first = RunAndClose(
            way, {exe, "--headless"},
            "wait 60\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\nkey 82\nkey 85\n" +
                WaitForTurns(2) + "wait 150\ndump\n",
            HeadlessDrivers(), folder);
        ASSERT_EQ(first.exitCode, 0) << first.output;
        const ProgramResult again = RunScript("wait 2\nexpect state MenuState\n"
                                              "click buttonPlayCube\nwait 2\ndump\n");
        ASSERT_EQ(again.exitCode, 0) << again.output;
        const std::vector<std::string> before = CubeLines(first.output);
        const std::vector<std::string> after = CubeLines(again.output);
        ASSERT_EQ(before.size(), 1u) << first.output;
        ASSERT_EQ(after.size(), 1u) << again.output;
        EXPECT_EQ(after[0], before[0]);
        const int was = SecondsOf(TimeShown(first.output, 0));
        const int is = SecondsOf(TimeShown(again.output, 0));
        EXPECT_GE(was, 3);
        // After its dump a program waiting for SIGTERM plays on until the signal arrives, which
        // on a busy machine can be seconds of its clock: that clock is kept, never an earlier one.
        if (way.how == CloseBy::Terminate)
            EXPECT_GE(is, was);
        else
            EXPECT_TRUE(is == was || is == was + 1) << was << " then " << is;
    }
}

// The help page is longer than its frame; its scroll bar brings the last lines in.
TEST_F(CubeScreen, TheHelpPageScrollsToItsEnd) {
    // The scroll bar's thumb dragged from the top of its track to the bottom.
    const ProgramResult r = RunScript(
        "wait 2\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\nclick CuHelp\n"
        "wait 1\nexpect visible CubeHelp\ndump\ndown 438 160\nmove 438 400\nmove 438 600\n"
        "up 438 600\nwait 1\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    std::vector<int> tops, bottoms;
    std::istringstream in(r.output);
    std::string line;
    int clipBottom = 0;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string className, name;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(words >> className >> name >> x >> y >> w >> h))
            continue;
        if (name == "CubeHelpText") {
            tops.push_back(y);
            bottoms.push_back(y + h);
        } else if (name == "cuhelpclipwindow") {
            clipBottom = y + h;
        }
    }
    ASSERT_EQ(tops.size(), 2u) << r.output;
    ASSERT_GT(bottoms[0], clipBottom) << "the help text fits its frame; nothing to scroll";
    EXPECT_LT(tops[1], tops[0]);
    EXPECT_EQ(bottoms[1], clipBottom) << r.output;
}

// Quick save, more turns and time, quick load: the cube, its history and the clock are back where
// they were saved, so undo cannot reach behind the save. Leaving and coming back keeps the cube,
// the clock and the history, so undo still takes back the last turn.
TEST_F(CubeScreen, QuickLoadRestoresTheSavedCubeHistoryAndTimeAndReenteringKeepsTheGame) {
    // The headless clock starts at zero, which the stopwatch reads as "not started": begin later.
    const ProgramResult r = RunScript(
        "wait 60\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\nkey 82\n" +
        WaitForTurns(1) + "wait 100\nclick qsave\nwait 1\ndump\nkey 85\nkey 70\n" +
        WaitForTurns(2) + "wait 100\ndump\nclick qload\nwait 1\ndump\nclick cuback\n" +
        WaitForTurns(1) + "dump\nkey 85\n" + WaitForTurns(1) +
        "dump\nclick menuexit\nwait 2\nclick buttonPlayCube\nwait 2\ndump\nclick cuback\n" +
        WaitForTurns(1) + "dump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 7u) << r.output;
    const std::string& saved = lines[0];
    EXPECT_NE(lines[1], saved);
    EXPECT_EQ(lines[2], saved) << "quick load";
    EXPECT_EQ(lines[3], saved) << "undo after a quick load took back a turn made before the save";
    EXPECT_NE(lines[4], saved);
    EXPECT_EQ(lines[5], lines[4]) << "coming back to the screen";
    EXPECT_EQ(lines[6], saved) << "undo after coming back";
    const std::string savedTime = TimeShown(r.output, 0);
    EXPECT_EQ(savedTime, "0:00:02");
    EXPECT_NE(TimeShown(r.output, 1), savedTime);
    EXPECT_EQ(TimeShown(r.output, 2), savedTime);
    EXPECT_EQ(TimeShown(r.output, 5), TimeShown(r.output, 4));
}

} // namespace

#include "engine/core/Array.h"
#include "puzzles/cube/CubeDrag.h"
#include "puzzles/cube/CubeFigure.h"
#include "puzzles/cube/CubeModel.h"
#include "tests/common/RunProgram.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace TestSupport;

const std::vector<std::string> HeadlessEnv = {"SDL_VIDEODRIVER=dummy", "SDL_AUDIODRIVER=dummy"};

// Frames enough for every queued quarter turn to finish (eight frames each, one to apply).
std::string WaitForTurns(size_t turns) {
    return "wait " + std::to_string(turns * 9 + 4) + "\n";
}

class CubeScreen : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::copy(COGITARN_PACK_DIR, folder.Path(),
                              std::filesystem::copy_options::recursive);
        std::filesystem::remove(folder.Path() / "cogitarn");
        std::filesystem::remove(folder.Path() / "settings.dat");
        exe = StageProgram(COGITARN_EXE, folder);
    }
    ProgramResult RunScript(const std::string& script) {
        WriteFile(folder / "run.script", script);
        return RunProgram({exe, "--headless", "--script", folder / "run.script"}, HeadlessEnv,
                          folder);
    }
    // The cube view's descriptions in the order the dumps printed them.
    static std::vector<std::string> CubeLines(const std::string& output) {
        std::vector<std::string> lines;
        std::istringstream in(output);
        std::string line;
        while (std::getline(in, line)) {
            const size_t at = line.find(" cube ");
            if (line.find("CubeView cubeview") != std::string::npos && at != std::string::npos)
                lines.push_back(line.substr(at + 1));
        }
        return lines;
    }

    TempFolder folder;
    std::string exe;
};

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
                  "dump\nclick CuHelp\nexpect visible CubeHelpText\n"
                  "click buttonBackToGame\nexpect hidden CubeHelp\n"
                  "click menuexit\nwait 2\nexpect state MenuState\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 5u) << r.output;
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
    // The picture of the turn in progress is kept beside the programs (the README shows it).
    ASSERT_TRUE(std::filesystem::exists(folder.Path() / "midturn.png"));
    std::filesystem::copy_file(folder.Path() / "midturn.png",
                               std::filesystem::path(VANTOREL_BIN_DIR) / "cube-midturn.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(CubeScreen, APuzzleFigureBuiltByKeysWinsSevenHundredFiftyOnce) {
    Array<CubeFigure> figures;
    const std::string xml = ReadText(folder.Path() / "XML/figures.xml");
    ASSERT_TRUE(
        ParseCubeFigures(reinterpret_cast<const uint8_t*>(xml.data()), xml.size(), figures));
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
    const int id = std::stoi(lines[0].substr(at + 7));
    const CubeFigure* figure = nullptr;
    for (const CubeFigure& f : figures)
        figure = f.imageId == id ? &f : figure;
    ASSERT_NE(figure, nullptr) << lines[0];

    // The game comes back from the settings; the keys build the figure and win.
    size_t turns = 0;
    const std::string keys = KeysFor(Normalised(figure->command.ToUtf8()), turns);
    r = RunScript("wait 2\nclick buttonPlayCube\nwait 2\nexpect text TypeCu puzzle\n" + keys +
                  WaitForTurns(turns) +
                  "expect visible mbLayerCu\nexpect text gotScores 750\n"
                  "expect text haveScores 750\nexpect points 750 750\ndump\n"
                  "click mbButtonOkCu\nexpect visible CuNewGame\n"
                  // The same figure again pays nothing.
                  "click newCuPuzzle\nclick figures\nclick newCuPuzzleStart\nwait 2\n" +
                  keys + WaitForTurns(turns) +
                  "expect visible mbLayerCu\nexpect text gotScores 0\nexpect points 750 750\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 1u) << r.output;
    EXPECT_NE(lines[0].find("won=1"), std::string::npos) << lines[0];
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

std::string TimeShown(const std::string& output, size_t dumpIndex) {
    std::istringstream in(output);
    std::string line;
    size_t seen = 0;
    while (std::getline(in, line)) {
        const size_t at = line.find("Label TimeCu ");
        if (at == std::string::npos)
            continue;
        if (seen++ == dumpIndex) {
            const size_t quote = line.find("label \"");
            return quote == std::string::npos ? line : line.substr(quote + 7);
        }
    }
    return {};
}

// Quick save, more turns and time, quick load: the cube and the clock are back where they were
// saved. Leaving and coming back keeps the game as well.
TEST_F(CubeScreen, QuickLoadRestoresTheSavedCubeAndTimeAndReenteringKeepsTheGame) {
    // The headless clock starts at zero, which the stopwatch reads as "not started": begin later.
    const ProgramResult r =
        RunScript("wait 60\nclick buttonPlayCube\nwait 2\nclick newCuClassic\nwait 2\nkey 82\n" +
                  WaitForTurns(1) + "wait 100\nclick qsave\nwait 1\ndump\nkey 85\nkey 70\n" +
                  WaitForTurns(2) +
                  "wait 100\ndump\nclick qload\nwait 1\ndump\n"
                  "click menuexit\nwait 2\nclick buttonPlayCube\nwait 2\ndump\n");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    const std::vector<std::string> lines = CubeLines(r.output);
    ASSERT_EQ(lines.size(), 4u) << r.output;
    EXPECT_NE(lines[1], lines[0]);
    EXPECT_EQ(lines[2], lines[0]);
    EXPECT_EQ(lines[3], lines[0]);
    const std::string saved = TimeShown(r.output, 0);
    EXPECT_EQ(saved, "0:00:02\"");
    EXPECT_NE(TimeShown(r.output, 1), saved);
    EXPECT_EQ(TimeShown(r.output, 2), saved);
    EXPECT_EQ(TimeShown(r.output, 3), saved);
}

} // namespace

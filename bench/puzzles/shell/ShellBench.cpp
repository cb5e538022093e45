#include "engine/core/Clock.h"
#include "platform/Message.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"
#include "puzzles/shell/SettingsRecord.h"
#include "puzzles/sudoku/SudokuBoard.h"
#include "puzzles/sudoku/SudokuGenerator.h"
#include "puzzles/sudoku/SudokuViewOptions.h"
#include "puzzles/ui/Window.h"
#include "puzzles/ui/WindowManager.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// A copy of the data pack, so the settings written at each shutdown never touch the build's.
class PackCopy {
public:
    PackCopy() {
        const fs::path source = COGITARN_PACK_DIR;
        if (!fs::exists(source / "XML"))
            return;
        path = fs::temp_directory_path() / ("cogitarn-bench-" + std::to_string(::getpid()));
        fs::remove_all(path);
        fs::create_directories(path);
        for (const fs::directory_entry& entry : fs::directory_iterator(source)) {
            if (entry.path().filename() == "settings.dat" || entry.path().filename() == "cogitarn")
                continue;
            fs::copy(entry.path(), path / entry.path().filename(), fs::copy_options::recursive);
        }
    }
    PackCopy(const PackCopy&) = delete;
    PackCopy& operator=(const PackCopy&) = delete;
    ~PackCopy() {
        if (!path.empty())
            fs::remove_all(path);
    }
    [[nodiscard]] bool Ready() const { return !path.empty(); }
    [[nodiscard]] std::string Folder() const { return path.string() + "/"; }

private:
    fs::path path;
};

PackCopy& Pack() {
    static PackCopy pack;
    return pack;
}

// The program over an offscreen window, started up to the first frame of the main menu.
struct Program {
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window{480, 640, &clock};
    std::unique_ptr<LogicApp> app;

    bool Start() {
        app = std::make_unique<LogicApp>(clock, sound);
        AppContext::Get().SetProgramFolder(String::FromUtf8(Pack().Folder()));
        app->SetWindow(&window);
        // Frame 1 loads everything, frame 2 enters and draws the menu.
        return app->CreateDisplay() && app->Init() && app->Frame() && app->Frame();
    }
};

void StartUpToFirstMenuFrame(benchmark::State& state) {
    if (!Pack().Ready()) {
        state.SkipWithError("no data pack in " COGITARN_PACK_DIR " (build the datapack target)");
        return;
    }
    for (auto _ : state) {
        Program program;
        if (!program.Start()) {
            state.SkipWithError("the program did not reach its menu");
            return;
        }
        state.PauseTiming();
        program.app.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(StartUpToFirstMenuFrame)->Unit(benchmark::kMillisecond);

// The peer every frame below is measured against: copying one whole 480 x 640 frame.
void WholeFrameCopy(benchmark::State& state) {
    std::vector<uint16_t> from(480 * 640, 0x1234);
    std::vector<uint16_t> to(480 * 640);
    for (auto _ : state) {
        std::copy(from.begin(), from.end(), to.begin());
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeFrameCopy)->Unit(benchmark::kMicrosecond);

// Sets the settings up before a screen loads.
using Prepare = void (*)(AppContext&);

// The Sudoku screen with every cell empty and holding all nine pencil marks (a third of them
// crossed out), the most the board ever draws.
void HeavySudoku(AppContext& context) {
    SudokuSettings& sudoku = context.settings->sudoku;
    SudokuBoard board(sudoku.storedBoard);
    board.StartCreate();
    int32_t marks = 0;
    for (SudokuCell& cell : board.cells) {
        for (int32_t d = 1; d <= 9; ++d)
            cell.marks[static_cast<size_t>(d - 1)] = static_cast<int8_t>(++marks % 3 == 0 ? -d : d);
    }
    sudoku.storedBoard = board.cells;
    sudoku.difficulty = 0;
    sudoku.elapsedSeconds = 95;
}

// A screen of the program as a player reaches it from the main menu, and the button its
// interaction frame presses.
struct ScreenCase {
    const char16_t* state = nullptr; // null: the main menu itself
    Prepare prepare = nullptr;
    const char16_t* startButton = nullptr; // clicked once the screen is open (a new game)
    const char16_t* pressButton = nullptr;
};

const ScreenCase Screens[] = {
    {nullptr, nullptr, nullptr, u"buttonPlaySudoku"},
    {u"GameSuState", HeavySudoku, nullptr, u"btMenuSu"},
    {u"GamePmState", [](AppContext& c) { c.settings->sudoku.pentominoFigure = 0; }, nullptr,
     u"btMenuPm"},
    {u"GameCuState", nullptr, u"newCuClassic", u"cureset"},
    {u"GameEinState", nullptr, u"mbButtonNewEasy", u"EnMenu"},
    {u"RewardsState", nullptr, nullptr, u"ReHelpBtn"},
};

enum class FrameKind {
    FullRedraw,
    Still,
    ButtonPress
};

// The centre of the named window of the screen shown, or false when it is not there.
bool CentreOf(const char16_t* name, int32_t& x, int32_t& y) {
    UI::WindowManager* manager = AppContext::Get().Manager();
    UI::Window* window = manager != nullptr && manager->Root() != nullptr
                             ? manager->Root()->FindChildByName(name)
                             : nullptr;
    if (window == nullptr || !window->IsVisible())
        return false;
    x = window->AbsoluteX() + window->Width() / 2;
    y = window->AbsoluteY() + window->Height() / 2;
    return true;
}

// One frame of a screen: drawn in full (everything damaged), still (nothing changed), or with
// one button pressed (the release, outside the button so that nothing is clicked, is not timed).
void ScreenFrame(benchmark::State& state, int screen, FrameKind kind) {
    if (!Pack().Ready()) {
        state.SkipWithError("no data pack in " COGITARN_PACK_DIR " (build the datapack target)");
        return;
    }
    const ScreenCase& c = Screens[screen];
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the program did not reach its menu");
        return;
    }
    AppContext& context = AppContext::Get();
    LogicApp& app = *program.app;
    if (c.state != nullptr) {
        if (c.prepare != nullptr)
            c.prepare(context);
        context.stateManager->PushState(c.state);
        if (!app.Frame() || context.Manager() == nullptr) {
            state.SkipWithError("the screen did not open");
            return;
        }
    }
    int32_t x = 0;
    int32_t y = 0;
    if (c.startButton != nullptr) {
        if (!CentreOf(c.startButton, x, y)) {
            state.SkipWithError("no button to start a game");
            return;
        }
        app.MouseDown(x, y);
        app.MouseUp(x, y);
    }
    for (int i = 0; i < 10; ++i)
        (void)app.Frame();
    if (!CentreOf(c.pressButton, x, y)) {
        state.SkipWithError("no button to press");
        return;
    }
    for (auto _ : state) {
        switch (kind) {
        case FrameKind::FullRedraw:
            context.Manager()->MarkChanged();
            benchmark::DoNotOptimize(app.Frame());
            break;
        case FrameKind::Still:
            benchmark::DoNotOptimize(app.Frame());
            break;
        case FrameKind::ButtonPress:
            app.MouseDown(x, y);
            benchmark::DoNotOptimize(app.Frame());
            state.PauseTiming();
            app.MouseUp(0, 0);
            for (int i = 0; i < 3; ++i)
                (void)app.Frame();
            state.ResumeTiming();
            break;
        }
    }
}

#define SCREEN_BENCHMARKS(name, index)                                                             \
    BENCHMARK_CAPTURE(ScreenFrame, name##FullRedraw, index, FrameKind::FullRedraw)                 \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(ScreenFrame, name##ButtonPress, index, FrameKind::ButtonPress)               \
        ->Unit(benchmark::kMicrosecond);                                                           \
    BENCHMARK_CAPTURE(ScreenFrame, name##Still, index, FrameKind::Still)                           \
        ->Unit(benchmark::kMicrosecond)

SCREEN_BENCHMARKS(Menu, 0);
SCREEN_BENCHMARKS(Sudoku, 1);
SCREEN_BENCHMARKS(Pentomino, 2);
SCREEN_BENCHMARKS(Cube, 3);
SCREEN_BENCHMARKS(LogicGrid, 4);
SCREEN_BENCHMARKS(Rewards, 5);

// Starts the program to its menu, lets prepare set the game up in the settings, opens the
// screen and draws it in full each frame.
template <typename PrepareGame, typename Opened = void (*)(Program&)>
void ScreenFrames(
    benchmark::State& state, const char16_t* screen, PrepareGame prepare,
    Opened opened = [](Program&) {}) {
    if (!Pack().Ready()) {
        state.SkipWithError("no data pack in " COGITARN_PACK_DIR " (build the datapack target)");
        return;
    }
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the program did not reach its menu");
        return;
    }
    AppContext& context = AppContext::Get();
    prepare(context);
    context.stateManager->PushState(screen);
    if (!program.app->Frame() || context.Manager() == nullptr) {
        state.SkipWithError("the screen did not open");
        return;
    }
    opened(program);
    for (auto _ : state) {
        context.Manager()->MarkChanged();
        benchmark::DoNotOptimize(program.app->Frame());
    }
}

// An easy game in progress: the givens of a generated puzzle and every empty cell's candidates as
// pencil marks. The middle cell holds a given (given = true) or is empty, and the first arrow key
// puts the selection frame on it. With the options file saying tints on or off, the frames show
// what a tinted board costs over an untinted one with the same selection: the given's digit tints
// its cells and its marks, the empty cell its row, column and box.
void SudokuSelectionFrames(benchmark::State& state, bool given, bool tinted) {
    {
        std::ofstream(Pack().Folder() + String(SudokuViewOptions::FILE_NAME).ToUtf8(),
                      std::ios::trunc)
            << (tinted ? "highlight=1\nusedup=1\n" : "highlight=0\nusedup=0\n");
    }
    ScreenFrames(
        state, u"GameSuState",
        [given](AppContext& context) {
            SudokuSettings& sudoku = context.settings->sudoku;
            SudokuGenerator generator(0);
            const SudokuGenerator::Puzzle puzzle = generator.Next();
            SudokuBoard board(sudoku.storedBoard);
            for (size_t k = 0; k < 81; ++k) {
                const bool fixed = k == 40 ? given : puzzle.givens[k] != 0;
                board.cells[k] = SudokuCell{};
                board.cells[k].digit = static_cast<int8_t>(fixed ? puzzle.solution[k] : 0);
                board.cells[k].state = fixed ? SudokuCell::STATE_LOCKED : SudokuCell::STATE_FREE;
            }
            board.FillCandidates();
            sudoku.storedBoard = board.cells;
            sudoku.difficulty = 0;
            sudoku.elapsedSeconds = 95;
        },
        [](Program& program) {
            program.app->WindowProc(
                Platform::KeyMessage(Platform::MSG_KEYDOWN, Platform::VK_RIGHT));
            program.app->WindowProc(Platform::KeyMessage(Platform::MSG_KEYUP, Platform::VK_RIGHT));
        });
    std::filesystem::remove(Pack().Folder() + String(SudokuViewOptions::FILE_NAME).ToUtf8());
}

void SudokuGivenSelectedUntinted(benchmark::State& state) {
    SudokuSelectionFrames(state, true, false);
}
BENCHMARK(SudokuGivenSelectedUntinted)->Unit(benchmark::kMicrosecond);

void SudokuGivenSelectedSameDigitTint(benchmark::State& state) {
    SudokuSelectionFrames(state, true, true);
}
BENCHMARK(SudokuGivenSelectedSameDigitTint)->Unit(benchmark::kMicrosecond);

void SudokuEmptySelectedUntinted(benchmark::State& state) {
    SudokuSelectionFrames(state, false, false);
}
BENCHMARK(SudokuEmptySelectedUntinted)->Unit(benchmark::kMicrosecond);

void SudokuEmptySelectedAreaTint(benchmark::State& state) {
    SudokuSelectionFrames(state, false, true);
}
BENCHMARK(SudokuEmptySelectedAreaTint)->Unit(benchmark::kMicrosecond);

} // namespace

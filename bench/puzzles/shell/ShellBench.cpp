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

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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

void MainMenuFrame(benchmark::State& state) {
    if (!Pack().Ready()) {
        state.SkipWithError("no data pack in " COGITARN_PACK_DIR " (build the datapack target)");
        return;
    }
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the program did not reach its menu");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(program.app->Frame());
}
BENCHMARK(MainMenuFrame)->Unit(benchmark::kMicrosecond);

// Starts the program to its menu, lets prepare set the game up in the settings, opens the
// screen and draws it in full each frame. The reason goes to the benchmark when a step fails.
template <typename Prepare, typename Opened = void (*)(Program&)>
void ScreenFrames(
    benchmark::State& state, const char16_t* screen, Prepare prepare,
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

// The Pentomino screen over its first figure with every piece in its tray.
void PentominoFrame(benchmark::State& state) {
    ScreenFrames(state, u"GamePmState",
                 [](AppContext& context) { context.settings->sudoku.pentominoFigure = 0; });
}
BENCHMARK(PentominoFrame)->Unit(benchmark::kMicrosecond);

// The Sudoku screen with every cell empty and holding all nine pencil marks (a third of them
// crossed out), the most the board ever draws.
void SudokuFrame(benchmark::State& state) {
    ScreenFrames(state, u"GameSuState", [](AppContext& context) {
        SudokuSettings& sudoku = context.settings->sudoku;
        SudokuBoard board(sudoku.storedBoard);
        board.StartCreate();
        int32_t marks = 0;
        for (SudokuCell& cell : board.cells) {
            for (int32_t d = 1; d <= 9; ++d)
                cell.marks[static_cast<size_t>(d - 1)] =
                    static_cast<int8_t>(++marks % 3 == 0 ? -d : d);
        }
        sudoku.storedBoard = board.cells;
        sudoku.difficulty = 0;
        sudoku.elapsedSeconds = 95;
    });
}
BENCHMARK(SudokuFrame)->Unit(benchmark::kMicrosecond);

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

#include "engine/core/Clock.h"
#include "platform/Sound.h"
#include "platform/Window.h"
#include "puzzles/shell/AppContext.h"
#include "puzzles/shell/LogicApp.h"
#include "puzzles/shell/SettingsRecord.h"
#include "puzzles/sudoku/SudokuBoard.h"

#include <benchmark/benchmark.h>

#include <filesystem>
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
template <typename Prepare>
void ScreenFrames(benchmark::State& state, const char16_t* screen, Prepare prepare) {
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

} // namespace

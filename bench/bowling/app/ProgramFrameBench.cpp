// Whole frames of the bowling program over the built data pack (compose, find what changed,
// present), per screen: a full redraw (the whole screen shown again), a still frame (nothing
// changed, so nothing is presented) and a typical change (the frame in which the pins start to
// fall), beside the copy of one whole 240 x 320 frame in the same run.

#include "bowling/app/CBowling.h"
#include "bowling/app/GameContext.h"
#include "bowling/game/BowlingAnimation.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "engine/core/Clock.h"
#include "platform/Sound.h"
#include "platform/Window.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr ThrowParams Strike{53, 0, 0, 500, 0};

void WholeFrameCopy(benchmark::State& state) {
    std::vector<uint16_t> from(240 * 320, 0x1234);
    std::vector<uint16_t> to(240 * 320);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), to.size() * sizeof(uint16_t));
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(WholeFrameCopy)->Unit(benchmark::kMicrosecond);

// The program over an offscreen window, started to its main menu.
struct Program {
    ManualClock clock;
    Platform::SilentSound sound;
    Platform::OffscreenWindow window{240, 320, &clock};
    std::unique_ptr<CBowling> app;

    bool Start() {
        const std::filesystem::path folder = TOLVARIN_PACK_DIR;
        if (!std::filesystem::exists(folder / "ball.mgf"))
            return false;
        app = std::make_unique<CBowling>(clock, sound);
        app->SetProgramFolder(String::FromUtf8(folder.string() + "/"));
        app->SetWindow(&window);
        if (!app->CreateDisplay() || !app->Init())
            return false;
        for (int32_t i = 0; i < 3; ++i)
            Frame();
        return true;
    }
    void Frame() {
        clock.AdvanceMicroseconds(33'333);
        (void)app->Frame();
    }
    ~Program() {
        if (app)
            (void)app->Quit();
    }
};

enum class FrameKind {
    FullRedraw,
    Still
};

// Frames of the menu (or, with game set, of the throw input of a new single game).
void ScreenFrames(benchmark::State& state, bool game, FrameKind kind) {
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the built pack is needed (build tolvarin_pack)");
        return;
    }
    if (game) {
        GameContext& context = GameContext::Get();
        context.singleGame->Enter();
        context.singleGame->StartGame();
        for (int32_t i = 0; i < 200 && !context.singleGame->IsStill(); ++i)
            program.Frame();
    }
    for (int32_t i = 0; i < 3; ++i)
        program.Frame();
    const int64_t before = program.window.GetScreen().PresentedPixels();
    for (auto _ : state) {
        if (kind == FrameKind::FullRedraw)
            program.app->ForgetShownFrame();
        program.Frame();
    }
    state.counters["presentedPixelsPerFrame"] = benchmark::Counter(
        static_cast<double>(program.window.GetScreen().PresentedPixels() - before),
        benchmark::Counter::kAvgIterations);
}

void Menu(benchmark::State& state, FrameKind kind) {
    ScreenFrames(state, false, kind);
}
BENCHMARK_CAPTURE(Menu, FullRedraw, FrameKind::FullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Menu, Still, FrameKind::Still)->Unit(benchmark::kMicrosecond);

void ThrowInput(benchmark::State& state, FrameKind kind) {
    ScreenFrames(state, true, kind);
}
BENCHMARK_CAPTURE(ThrowInput, FullRedraw, FrameKind::FullRedraw)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(ThrowInput, Still, FrameKind::Still)->Unit(benchmark::kMicrosecond);

bool AnyPinFalling() {
    const CCalculateSystemStatus& sim = *GameContext::Get().simulation;
    for (int32_t pin = 1; pin <= 10; ++pin)
        if (sim.Element(pin).Cursor() != 0)
            return true;
    return false;
}

// The frame of a strike in which the first pin starts to fall: the ball, that pin and the
// lamp move, the rest of the lane stands.
void PinFalling(benchmark::State& state) {
    Program program;
    if (!program.Start()) {
        state.SkipWithError("the built pack is needed (build tolvarin_pack)");
        return;
    }
    SingleGame& game = *GameContext::Get().singleGame;
    game.Enter();
    game.StartGame();
    for (int32_t i = 0; i < 200 && !game.IsStill(); ++i)
        program.Frame();
    game.Throw(Strike);
    int32_t frames = 0;
    while (game.Animation().IsActive() && !AnyPinFalling() && frames < 300) {
        program.Frame();
        ++frames;
    }
    if (!AnyPinFalling()) {
        state.SkipWithError("the throw strikes no pin");
        return;
    }
    int64_t presented = 0;
    for (auto _ : state) {
        state.PauseTiming();
        game.Animation().StartThrow(Strike);
        for (int32_t i = 0; i < frames - 1; ++i)
            program.Frame();
        const int64_t before = program.window.GetScreen().PresentedPixels();
        state.ResumeTiming();
        program.Frame();
        presented += program.window.GetScreen().PresentedPixels() - before;
    }
    state.counters["presentedPixelsPerFrame"] =
        benchmark::Counter(static_cast<double>(presented), benchmark::Counter::kAvgIterations);
}
BENCHMARK(PinFalling)->Unit(benchmark::kMicrosecond);

} // namespace

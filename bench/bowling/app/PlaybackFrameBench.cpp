// One frame of a throw's playback with all ten pins falling, composed and drawn at 240 x 320:
// the lane, the score sheet at the lamp, the ball and the ten falling pins with their shadows
// and reflections, over the built data pack. Goal: under 0.5 ms. The throw's simulation itself
// is measured by the simulation's benchmark.

#include "bowling/app/GameContext.h"
#include "bowling/game/BowlingAnimation.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/screens/SingleGame.h"
#include "bowling/sim/CalculateSystemStatus.h"
#include "engine/core/Clock.h"
#include "platform/Sound.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

constexpr ThrowParams Strike{53, 0, 0, 500, 0};

bool AllPinsFalling() {
    const CCalculateSystemStatus& sim = *GameContext::Get().simulation;
    for (int32_t pin = 1; pin <= 10; ++pin)
        if (sim.Element(pin).Cursor() == 0)
            return false;
    return true;
}

void BM_PlaybackFrameAllPinsFalling(benchmark::State& state) {
    const std::filesystem::path folder = TOLVARIN_PACK_DIR;
    Platform::SilentSound sound;
    ManualClock clock;
    GameContext& context = GameContext::Get();
    std::string failure, note;
    if (!std::filesystem::exists(folder / "ball.mgf") ||
        !context.Initialise(String::FromUtf8(folder.string()), nullptr, sound, failure, note) ||
        !context.images->LoadMenuGroup()) {
        state.SkipWithError(("the built pack is needed: " + failure).c_str());
        return;
    }
    context.PrepareScreens();
    context.clock = &clock;
    SingleGame& game = *context.singleGame;
    game.Enter();
    game.StartGame();
    Graphics::Surface16 backBuffer;
    (void)backBuffer.Create(240, 320, false);

    // The first frame at which every pin has been struck.
    game.Throw(Strike);
    int32_t frames = 0;
    while (game.Animation().IsActive() && !AllPinsFalling() && frames < 200) {
        game.RenderFrame(backBuffer);
        ++frames;
    }
    if (!AllPinsFalling()) {
        state.SkipWithError("the throw does not strike every pin");
        (void)context.TearDown(false);
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.Animation().StartThrow(Strike);
        for (int32_t i = 0; i < frames - 1; ++i)
            game.RenderFrame(backBuffer);
        state.ResumeTiming();
        game.RenderFrame(backBuffer);
        benchmark::DoNotOptimize(backBuffer.Pixels());
    }
    (void)context.TearDown(false);
}
BENCHMARK(BM_PlaybackFrameAllPinsFalling)->Unit(benchmark::kMicrosecond);

} // namespace

// One frame of the bowling program's main menu, composed and drawn at 240 x 320: the full-screen
// background, five menu bars with icons and captions, the Exit button and the title, over the
// fixture data pack the tests use. Goal: under 0.5 ms.

#include "bowling/app/GameContext.h"
#include "bowling/resources/ImageTable.h"
#include "bowling/screens/Menu.h"
#include "platform/Sound.h"
#include "tests/bowling/app/BowlingPack.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_MainMenuFrame(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "vantorel-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    const std::filesystem::path folder = pattern;
    BowlingPack::Write(folder);
    Platform::SilentSound sound;
    GameContext& context = GameContext::Get();
    std::string failure, note;
    if (!context.Initialise(String::FromUtf8(folder.string()), nullptr, sound, failure, note) ||
        !context.images->LoadMenuGroup()) {
        state.SkipWithError(failure.c_str());
        std::filesystem::remove_all(folder);
        return;
    }
    context.PrepareScreens();
    Graphics::Surface16 backBuffer;
    (void)backBuffer.Create(240, 320, false);
    for (auto _ : state) {
        context.ClearDrawnTexts();
        context.mainMenu->RenderFrame(backBuffer);
        benchmark::DoNotOptimize(backBuffer.Pixels());
    }
    (void)context.TearDown(false);
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// The puzzle pack: how long `datapack build cogitarn` takes (goal: under 20 s on two cores), and
// the program's start-up load of the "Game" group from the built pack (goal: under 100 ms).
#include "engine/io/FileSystem.h"
#include "puzzles/resources/ResourceRegistry.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

namespace {

void BM_BuildCogitarnPack(benchmark::State& state) {
    const std::string command = std::string("'") + DATAPACK_TOOL + "' build cogitarn '" +
                                BENCH_SCRATCH_DIR +
                                "' --source '" COGITARN_SOURCE_DIR "' --fonts '" DEJAVU_DIR "'";
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("datapack build cogitarn failed");
            return;
        }
    }
}
BENCHMARK(BM_BuildCogitarnPack)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

// The merged file tree (archives mounted), the description and every picture and font of "Game".
void BM_LoadGameGroup(benchmark::State& state) {
    for (auto _ : state) {
        FileSystem files(String::FromUtf8(COGITARN_PACK_DIR));
        if (files.Init() != IO::IO_OK) {
            state.SkipWithError("no pack");
            return;
        }
        ResourceRegistry resources(files);
        if (!resources.LoadDescription() || !resources.LoadGroup(u"Game")) {
            state.SkipWithError("the pack has no Game group; build it first");
            return;
        }
        benchmark::DoNotOptimize(resources.Images().Count());
    }
}
BENCHMARK(BM_LoadGameGroup)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

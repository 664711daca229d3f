// Loading "GameScene" from the game's data files, as the program does at start: a fresh runtime
// opens the data folder and builds the scene (file reading, JSON parsing, registry look-ups,
// template instances and reference resolution all included).

#include "bench/GameSceneBench.h"
#include "bench/HeapCount.h"
#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_LoadGameSceneFromFiles(benchmark::State& state) {
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        Runtime runtime;
        if (!LoadGameScene(runtime, state)) {
            return;
        }
        runtime.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(runtime.Service<SceneService>().ActiveScene().buildIndex);
    }
    state.counters[kHeapAllocationsCounter] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_LoadGameSceneFromFiles)->Unit(benchmark::kMicrosecond);

} // namespace

namespace {

// One headless frame of "GameScene" once it runs: every component's callbacks, the physics steps
// that fall in the frame, routines and the frame's clean-up.
void BM_GameSceneFrame(benchmark::State& state) {
    Runtime runtime;
    if (!LoadGameScene(runtime, state)) {
        return;
    }
    for (int i = 0; i < 60; ++i) {
        runtime.Step(1.0f / 60.0f); // past the start steps and the spawn
    }
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
    state.counters[kHeapAllocationsCounter] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_GameSceneFrame)->Unit(benchmark::kMicrosecond);

} // namespace

// A frame of the main menu while web probes wait for an answer, against the same frame with none:
// what pending transfers cost the frame loop (one zero-wait poll of their sockets per frame).

#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/WebFetch.h"
#include "platform/time/Runtime.h"
#include "tools/test_server/LoopbackServer.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

// The main menu running, past its start; its own probes of public addresses are refused at once,
// so only the benchmark's requests are pending.
bool StartMainMenu(Runtime& runtime, benchmark::State& state) {
    setenv("GARAGE_WEB_ONLY_LOOPBACK", "1", 1);
    std::string error;
    if (!runtime.Service<GameData>().Open(GARAGE_GAME_DATA_DIR, error) ||
        !runtime.Service<SceneService>().LoadSceneNow("MainMenu", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < 10; ++i) {
        runtime.Step(1.0f / 60.0f);
    }
    return true;
}

void RunFrames(Runtime& runtime, benchmark::State& state) {
    for (auto _ : state) {
        runtime.Step(1.0f / 60.0f);
    }
}

void BM_MenuFrameProbesPending(benchmark::State& state) {
    LoopbackServer server;
    Runtime runtime;
    if (!StartMainMenu(runtime, state)) {
        return;
    }
    std::vector<std::shared_ptr<WebFetch>> pending;
    for (int i = 0; i < state.range(0); ++i) {
        pending.push_back(WebFetch::Get(server.Url("/hang")));
        pending.back()->Send();
    }
    WebFetchService& web = runtime.Service<WebFetchService>();
    // Until every request is connected and waiting for its answer.
    for (int i = 0; i < 200 && server.HangingCount() < state.range(0); ++i) {
        web.WaitAndAdvance(10);
    }
    if (server.HangingCount() < state.range(0)) {
        state.SkipWithError("the loopback server did not receive every request");
        return;
    }
    RunFrames(runtime, state);
    state.counters["pending"] = static_cast<double>(web.RunningCount());
}

void BM_MenuFrameProbesPending_Baseline(benchmark::State& state) {
    Runtime runtime;
    if (!StartMainMenu(runtime, state)) {
        return;
    }
    RunFrames(runtime, state);
}

BENCHMARK(BM_MenuFrameProbesPending)->Arg(10)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuFrameProbesPending_Baseline)->Arg(10)->Unit(benchmark::kMicrosecond);

} // namespace

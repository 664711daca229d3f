// The per-component cost of a frame, against a bare virtual-call loop over the same components.

#include "bench/BareLoop.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// The same work, reached through the frame step or through a bare virtual call. The bare
// interface comes first, so both loops touch the same memory per component: a header with the
// vtable pointer and the switch at the front of the object, and the counter behind the engine's
// part, where a behaviour's own data lies.
class Ticker : public BareTickable, public SceneComponent {
    GARAGE_COMPONENT(Ticker, SceneComponent);

public:
    void Tick() override { ++ticks; }
    long ticks = 0;

private:
    void OnFrame() override { ++ticks; }
};

void Ticker::Describe(TypeBuilder<Ticker>&) {}

std::vector<BareTickable*> Populate(int count) {
    std::vector<BareTickable*> tickers;
    tickers.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        tickers.push_back(&CreateSceneObject("ticker").AttachComponent<Ticker>());
    }
    return tickers;
}

void BM_FrameStep(benchmark::State& state) {
    Runtime runtime;
    const auto tickers = Populate(static_cast<int>(state.range(0)));
    runtime.Clock().physicsStep = 0.0f; // frame steps only
    runtime.Step(0.02f);                // first frame runs the start phase
    for (auto _ : state) {
        runtime.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FrameStep_Baseline(benchmark::State& state) {
    Runtime runtime;
    const auto tickers = Populate(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        TickAll(tickers);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_FrameStep)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FrameStep_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

GARAGE_REGISTER_COMPONENT(Ticker)

// The routine scheduler: resuming, starting and stopping, and routines that only wait (for time or
// for operations), against the same coroutines resumed by hand and against the same work with no
// other routines alive.

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <coroutine>
#include <memory>
#include <vector>

namespace {

// An operation that reports its completion, as scene loads and web requests do; never done here.
class PendingOperation : public AsyncOperation {
public:
    PendingOperation() : AsyncOperation(ReportsCompletion{}) {}
    bool isDone() const override { return false; }
};

class RoutineOwner : public SceneComponent {
    GARAGE_COMPONENT(RoutineOwner, SceneComponent);

public:
    long steps = 0;

    Routine EveryFrame() {
        for (;;) {
            ++steps;
            co_await WaitNextFrame();
        }
    }
    Routine Idle() {
        for (;;) {
            co_await WaitSeconds(1.0e6f);
        }
    }
    Routine Awaits(std::shared_ptr<PendingOperation> operation) { co_await operation; }
};

void RoutineOwner::Describe(TypeBuilder<RoutineOwner>&) {}

// A bare coroutine with the same body as EveryFrame, resumed by hand.
struct BareRoutine {
    struct promise_type {
        BareRoutine get_return_object() { return {std::coroutine_handle<promise_type>::from_promise(*this)}; }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept {}
    };
    std::coroutine_handle<promise_type> handle;
};

BareRoutine BareEveryFrame(long& steps) {
    for (;;) {
        ++steps;
        co_await std::suspend_always{};
    }
}

// A runtime with only routines in it: no frame steps, no physics steps.
struct RoutineScene {
    RoutineScene() { runtime.Clock().physicsStep = 0.0f; }
    Runtime runtime;
    RoutineOwner& owner = CreateSceneObject("owner").AttachComponent<RoutineOwner>();
};

// Per routine: one frame of the runtime whose only work is resuming routines that wait a frame.
void BM_RoutineResume(benchmark::State& state) {
    RoutineScene scene;
    for (long i = 0; i < state.range(0); ++i) {
        scene.owner.StartRoutine(scene.owner.EveryFrame());
    }
    scene.runtime.Step(0.02f);
    for (auto _ : state) {
        scene.runtime.Step(0.02f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Per routine: the same coroutine bodies resumed in a plain loop over their handles.
void BM_RoutineResume_Baseline(benchmark::State& state) {
    long steps = 0;
    std::vector<std::coroutine_handle<BareRoutine::promise_type>> handles;
    for (long i = 0; i < state.range(0); ++i) {
        handles.push_back(BareEveryFrame(steps).handle);
    }
    for (auto _ : state) {
        for (auto handle : handles) {
            handle.resume();
        }
        benchmark::ClobberMemory();
    }
    for (auto handle : handles) {
        handle.destroy();
    }
    benchmark::DoNotOptimize(steps);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Starting and stopping one routine while range(0) others wait a frame...
void BM_RoutineStartStop(benchmark::State& state) {
    RoutineScene scene;
    for (long i = 0; i < state.range(0); ++i) {
        scene.owner.StartRoutine(scene.owner.EveryFrame());
    }
    RoutineOwner& other = CreateSceneObject("other").AttachComponent<RoutineOwner>();
    for (auto _ : state) {
        other.StopRoutine(other.StartRoutine(other.EveryFrame()));
    }
}

// ...and with none alive.
void BM_RoutineStartStop_Baseline(benchmark::State& state) {
    RoutineScene scene;
    RoutineOwner& other = CreateSceneObject("other").AttachComponent<RoutineOwner>();
    for (auto _ : state) {
        other.StopRoutine(other.StartRoutine(other.EveryFrame()));
    }
}

// Frames of a runtime holding range(0) routines, each started by `startOne`, none of them due.
template <class StartOne>
void FramesWithWaiting(benchmark::State& state, StartOne startOne) {
    RoutineScene scene;
    for (long i = 0; i < state.range(0); ++i) {
        startOne(scene.owner);
    }
    for (auto _ : state) {
        scene.runtime.Step(0.02f);
    }
}

// The same frame with no routine at all: the baseline of those above.
void EmptyFrames(benchmark::State& state) {
    RoutineScene scene;
    for (auto _ : state) {
        scene.runtime.Step(0.02f);
    }
}

// A frame with range(0) routines whose second waits are far from due...
void BM_IdleRoutinesFrame(benchmark::State& state) {
    FramesWithWaiting(state, [](RoutineOwner& owner) { owner.StartRoutine(owner.Idle()); });
}

// ...and the same frame with none.
void BM_IdleRoutinesFrame_Baseline(benchmark::State& state) { EmptyFrames(state); }

// A frame with range(0) routines waiting for operations that are not done...
void BM_PendingOperationsFrame(benchmark::State& state) {
    std::vector<std::shared_ptr<PendingOperation>> operations;
    FramesWithWaiting(state, [&operations](RoutineOwner& owner) {
        operations.push_back(std::make_shared<PendingOperation>());
        owner.StartRoutine(owner.Awaits(operations.back()));
    });
}

// ...and the same frame with none.
void BM_PendingOperationsFrame_Baseline(benchmark::State& state) { EmptyFrames(state); }

BENCHMARK(BM_RoutineResume)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoutineResume_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoutineStartStop)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_RoutineStartStop_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_IdleRoutinesFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_IdleRoutinesFrame_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PendingOperationsFrame)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PendingOperationsFrame_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

GARAGE_REGISTER_COMPONENT(RoutineOwner)

// Costs that must follow the work done, not the size of the scene: static shapes that do not move,
// destroying and unloading many objects, and look-ups behind many inactive objects. Each compares
// a large scene with the same work in a small or empty one.

#include "bench/HeapCount.h"
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/physics/CollisionShape.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <iterator>
#include <new>
#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Static boxes in a grid below the ground, out of the way of the game and of the casts.
void AddStaticBoxes(long count) {
    for (long i = 0; i < count; ++i) {
        SceneObject& object = CreateSceneObject("Static box");
        object.Node().SetPosition(
            {static_cast<float>(i % 300) * 3.0f, -50.0f - static_cast<float>(i / 90000) * 3.0f,
             static_cast<float>((i / 300) % 300) * 3.0f});
        object.AttachComponent<CollisionShape>();
    }
}

// A frame passes (no physics steps), then the frame's first cast: it pays for whatever the world
// does with its static shapes before a query...
void BM_FirstCastRayOfFrame(benchmark::State& state) {
    Runtime runtime;
    runtime.Clock().physicsStep = 0.0f;
    AddStaticBoxes(state.range(0));
    runtime.Step(kFrame);
    runtime.Service<PhysicsWorld>().SyncTransforms(); // the shapes join the world before the timing
    for (auto _ : state) {
        runtime.Step(kFrame);
        RayHit hit;
        benchmark::DoNotOptimize(CastRay({1.0f, 10.0f, 1.0f}, {0.0f, -1.0f, 0.0f}, hit, 100.0f));
    }
}

// ...against the same frame and the same ray asked of Bullet directly.
void BM_FirstCastRayOfFrame_Baseline(benchmark::State& state) {
    Runtime runtime;
    runtime.Clock().physicsStep = 0.0f;
    AddStaticBoxes(state.range(0));
    runtime.Step(kFrame);
    runtime.Service<PhysicsWorld>().SyncTransforms();
    btDiscreteDynamicsWorld& bullet = runtime.Service<PhysicsWorld>().BulletWorld();
    const btVector3 from(1.0f, 10.0f, 1.0f);
    const btVector3 to(1.0f, -90.0f, 1.0f);
    for (auto _ : state) {
        runtime.Step(kFrame);
        btCollisionWorld::ClosestRayResultCallback callback(from, to);
        bullet.rayTest(from, to, callback);
        benchmark::DoNotOptimize(callback.hasHit());
    }
}

bool LoadGameScene(Runtime& runtime, benchmark::State& state) {
    std::string error;
    if (!runtime.Service<GameData>().Open(GARAGE_GAME_DATA_DIR, error) ||
        !runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    for (int i = 0; i < 60; ++i) {
        runtime.Step(kFrame); // past the start steps and the spawn
    }
    return true;
}

// One steady "GameScene" frame with range(0) extra static boxes that never move, counting heap
// allocations...
void BM_GameSceneFrameWithStaticShapes(benchmark::State& state) {
    Runtime runtime;
    if (!LoadGameScene(runtime, state)) {
        return;
    }
    AddStaticBoxes(state.range(0));
    for (int i = 0; i < 10; ++i) {
        runtime.Step(kFrame);
    }
    const std::uint64_t before = HeapAllocations();
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
    state.counters[kHeapAllocationsCounter] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}

// ...against the frame without them.
void BM_GameSceneFrameWithStaticShapes_Baseline(benchmark::State& state) {
    Runtime runtime;
    if (!LoadGameScene(runtime, state)) {
        return;
    }
    for (int i = 0; i < 10; ++i) {
        runtime.Step(kFrame);
    }
    for (auto _ : state) {
        runtime.Step(kFrame);
    }
}

class Doomed : public SceneComponent {
    GARAGE_COMPONENT(Doomed, SceneComponent);

public:
    Routine Wait() {
        for (;;) {
            co_await WaitSeconds(1.0e6f);
        }
    }
};
void Doomed::Describe(TypeBuilder<Doomed>&) {}

// Per object: destroying `count` root objects that each run a routine, and freeing them.
void DestroyRoots(benchmark::State& state, long count) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        std::vector<SceneObject*> roots;
        roots.reserve(static_cast<std::size_t>(count));
        for (long i = 0; i < count; ++i) {
            SceneObject& object = CreateSceneObject("root");
            Doomed& doomed = object.AttachComponent<Doomed>();
            doomed.StartRoutine(doomed.Wait());
            roots.push_back(&object);
        }
        state.ResumeTiming();
        for (SceneObject* root : roots) {
            DestroyObject(*root);
        }
        runtime->Objects().RemoveDestroyed();
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_DestroyRoots(benchmark::State& state) { DestroyRoots(state, state.range(0)); }
// The same per object for 1 000 roots.
void BM_DestroyRoots_Baseline(benchmark::State& state) { DestroyRoots(state, 1000); }

// Per object: a scene change that unloads `count` objects, roots of ten objects each.
void UnloadScene(benchmark::State& state, long count) {
    for (auto _ : state) {
        state.PauseTiming();
        auto runtime = std::make_unique<Runtime>();
        for (long i = 0; i < count / 10; ++i) {
            SceneObject& root = CreateSceneObject("root");
            for (int child = 0; child < 9; ++child) {
                CreateSceneObject("child", &root.Node()).AttachComponent<Doomed>();
            }
        }
        state.ResumeTiming();
        runtime->Objects().DestroySceneObjects();
        runtime->Objects().RemoveDestroyed();
        state.PauseTiming();
        runtime.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_UnloadScene(benchmark::State& state) { UnloadScene(state, state.range(0)); }
// The same per object for 1 000 objects.
void BM_UnloadScene_Baseline(benchmark::State& state) { UnloadScene(state, 1000); }

// The floor under both: per object, freeing heap blocks of the sizes a root with a component and
// a routine holds (object, component, their two life tokens, the component list, the routine's
// frame), allocated in the same order, with no engine work. What it gains from 1 000 to 100 000
// is the memory's own cost once the objects no longer fit in the caches.
void FreeObjectBlocks(benchmark::State& state, long count) {
    constexpr std::size_t kBlockSizes[] = {sizeof(SceneObject), 24, sizeof(Doomed), 24, 8, 96};
    constexpr std::size_t kBlocks = std::size(kBlockSizes);
    std::vector<void*> blocks(static_cast<std::size_t>(count) * kBlocks);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            blocks[i] = ::operator new(kBlockSizes[i % kBlocks]);
            static_cast<char*>(blocks[i])[0] = 1; // touched once, as a constructor would
        }
        state.ResumeTiming();
        for (std::size_t i = 0; i < blocks.size(); i += kBlocks) {
            // A destructor reads the block before it goes.
            for (std::size_t b = 0; b < kBlocks; ++b) {
                benchmark::DoNotOptimize(static_cast<char*>(blocks[i + b])[0]);
                ::operator delete(blocks[i + b]);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_FreeObjectBlocks(benchmark::State& state) { FreeObjectBlocks(state, state.range(0)); }
// The same per object for 1 000.
void BM_FreeObjectBlocks_Baseline(benchmark::State& state) { FreeObjectBlocks(state, 1000); }

// The first active Doomed behind `inactive` inactive ones.
void FindBehindInactive(benchmark::State& state, long inactive) {
    Runtime runtime;
    for (long i = 0; i < inactive; ++i) {
        SceneObject& object = CreateSceneObject("inactive");
        object.AttachComponent<Doomed>();
        object.SetActive(false);
    }
    CreateSceneObject("target").AttachComponent<Doomed>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindFirstInScene<Doomed>());
    }
}

void BM_FindFirstBehindInactive(benchmark::State& state) { FindBehindInactive(state, state.range(0)); }
// The same look-up behind 100.
void BM_FindFirstBehindInactive_Baseline(benchmark::State& state) { FindBehindInactive(state, 100); }

BENCHMARK(BM_FirstCastRayOfFrame)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FirstCastRayOfFrame_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameWithStaticShapes)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameWithStaticShapes_Baseline)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DestroyRoots)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyRoots_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnloadScene_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeObjectBlocks)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FreeObjectBlocks_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindFirstBehindInactive)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_FindFirstBehindInactive_Baseline)->Arg(1000)->Arg(10000)->Arg(100000);

} // namespace

GARAGE_REGISTER_COMPONENT(Doomed)

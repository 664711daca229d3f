// FindFirstInScene should not grow with the number of unrelated objects in the scene.

#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

namespace {

// Times FindFirstInScene for a single Wanted component among range(0) objects that carry only
// Unrelated. Comparing 100 with 100,000 of them shows whether the look-up's cost depends on the
// clutter.
class Wanted : public SceneComponent {
    GARAGE_COMPONENT(Wanted, SceneComponent);
};
void Wanted::Describe(TypeBuilder<Wanted>&) {}

class Unrelated : public SceneComponent {
    GARAGE_COMPONENT(Unrelated, SceneComponent);
};
void Unrelated::Describe(TypeBuilder<Unrelated>&) {}

void BM_FindFirstInScene(benchmark::State& state) {
    Runtime runtime;
    for (long i = 0; i < state.range(0); ++i) {
        CreateSceneObject("clutter").AttachComponent<Unrelated>();
    }
    // Created last, so a search walking objects in creation order would have to pass all the
    // clutter first.
    CreateSceneObject("target").AttachComponent<Wanted>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(FindFirstInScene<Wanted>());
    }
}

BENCHMARK(BM_FindFirstInScene)->Arg(100)->Arg(100000);

} // namespace

GARAGE_REGISTER_COMPONENT(Wanted)
GARAGE_REGISTER_COMPONENT(Unrelated)

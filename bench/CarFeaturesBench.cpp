// What the car's lights, screens, horn, siren, supercharger and window tint cost per frame: a
// full "GameScene" frame with the pickup (the car that carries all of them) spawned, its engine
// running and its light cycling, against the same frame with those components removed.

#include "platform/core/ComponentRegistry.h"
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/PreferencesStore.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Named rather than included: the benchmarks see the game's behaviours only through the registry.
constexpr const char* kFeatureTypes[] = {"VellAmbilightGroupFX", "VellSpeedometerScreenFX", "DualHornFull",
                                         "SirenController",      "SuperchargerSound",       "CarWindowTint",
                                         "SimpleTintUI"};

/// Runs "GameScene" with the pickup until it has spawned and its fades are over; without the car
/// features when asked. False (with the error skipped into the state) when the data is refused.
bool PrepareScene(benchmark::State& state, Runtime& runtime, bool withFeatures) {
    std::string error;
    if (!runtime.Service<GameData>().Open(GARAGE_GAME_DATA_DIR, error) ||
        !runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) {
        state.SkipWithError(error.c_str());
        return false;
    }
    runtime.StepFrames(150, kFrame); // spawned, and the light past its fade-in
    if (!withFeatures) {
        for (const char* name : kFeatureTypes) {
            const TypeInfo* type = ComponentRegistry::Instance().Find(name);
            if (type == nullptr) {
                state.SkipWithError(name);
                return false;
            }
            for (SceneComponent* component : runtime.Objects().FindAll(*type, true)) {
                DestroyObject(*component); // its routines go with it
            }
        }
        runtime.Step(kFrame);
    }
    return true;
}

void RunGameSceneFrames(benchmark::State& state, bool withFeatures) {
    std::unique_ptr<PreferencesStore> store = PreferencesStore::InMemory();
    store->SetInt("SelectedVellVehicle", 1);
    PreferencesStore::SetCurrent(store.get());
    {
        Runtime runtime;
        if (PrepareScene(state, runtime, withFeatures)) {
            for (auto _ : state) {
                runtime.Step(kFrame);
            }
        }
    }
    PreferencesStore::SetCurrent(nullptr);
}

void BM_GameSceneFrameWithCarFeatures(benchmark::State& state) { RunGameSceneFrames(state, true); }
void BM_GameSceneFrameWithCarFeatures_Baseline(benchmark::State& state) { RunGameSceneFrames(state, false); }

BENCHMARK(BM_GameSceneFrameWithCarFeatures)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GameSceneFrameWithCarFeatures_Baseline)->Unit(benchmark::kMicrosecond);

} // namespace

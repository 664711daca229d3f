// The object creator's cost per placed object: one "GameScene" frame with the creator open and N
// of the player's creation objects standing in it, against a bare loop that sets the same poses
// and writes the same colours; and the spacing test of a place among N objects.

#include "Creator/Scripts/CR_CreatorObjects.h"
#include "Creator/Scripts/CR_Object.h"
#include "Creator/Scripts/CR_SceneManager.h"
#include "platform/core/Scene.h"
#include "platform/data/GameData.h"
#include "platform/render/SurfaceRenderer.h"
#include "platform/scenes/SceneService.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// "GameScene" running with the creator open and `count` crates of the player's on a grid 2 apart.
class OpenCreator {
public:
    explicit OpenCreator(long count) {
        std::string error;
        if (!runtime.Service<GameData>().Open(GARAGE_GAME_DATA_DIR, error) ||
            !runtime.Service<SceneService>().LoadSceneNow("GameScene", error)) {
            failure = error;
            return;
        }
        runtime.StepFrames(60, kFrame); // past the start steps and the car's spawn
        manager = &CR_SceneManager::Instance();
        manager->SetCustomizationMode(true);
        const CR_Object& crate = *CR_CreatorObjects::Instance()->creationObjects[0].Get();
        for (long i = 0; i < count; ++i) {
            const Vec3 spot(-100.0f + 2.0f * static_cast<float>(i % 100), 0.5f, 40.0f + 2.0f * static_cast<float>(i / 100));
            CR_Object& object = CloneObject(crate, ClonePlacement{nullptr, spot, IdentityRotation()});
            object.owner = manager->creatorName;
            object.targetPosition = spot;
            manager->allCreationObjects.emplace_back(&object);
            objects.push_back(&object);
        }
        runtime.StepFrames(2, kFrame);
    }

    Runtime runtime;
    std::string failure;
    CR_SceneManager* manager = nullptr;
    std::vector<CR_Object*> objects;
};

void BM_CreatorFrame(benchmark::State& state) {
    OpenCreator creator(state.range(0));
    if (!creator.failure.empty()) {
        state.SkipWithError(creator.failure.c_str());
        return;
    }
    for (auto _ : state) {
        creator.runtime.Step(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// What each creation object does in a frame, without the runtime around it: its pose from target
// and offset, and its slot's colour written once.
void BM_CreatorFrame_Baseline(benchmark::State& state) {
    OpenCreator creator(state.range(0));
    if (!creator.failure.empty()) {
        state.SkipWithError(creator.failure.c_str());
        return;
    }
    const MaterialProperty colour("_Color");
    for (auto _ : state) {
        for (CR_Object* object : creator.objects) {
            object->Node().SetPositionAndRotation(object->targetPosition + object->offsetPosition,
                                                  object->targetRotation * object->offsetRotation);
            object->meshRenderer->materials()[0]->SetColour(colour, object->defaultColor);
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// One place among `count` objects: the spacing test walks every creation object of the scene.
void BM_PlaceCreationObject(benchmark::State& state) {
    OpenCreator creator(state.range(0));
    if (!creator.failure.empty()) {
        state.SkipWithError(creator.failure.c_str());
        return;
    }
    CR_Object* held = creator.objects.back();
    for (auto _ : state) {
        creator.manager->SelectCreationObjectToEdit(held);
        creator.manager->PlaceCreationObject();
    }
    if (held->IsDestroyed()) {
        state.SkipWithError("the place was refused");
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CreatorFrame)->Arg(0)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CreatorFrame_Baseline)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlaceCreationObject)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

} // namespace

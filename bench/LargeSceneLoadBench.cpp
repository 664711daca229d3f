// Loading scenes of many objects from a data file, as the program does at start.
//
// BM_LoadRootObjects/N loads a scene of N root objects (each with one component); its baseline
// loads a scene of 1 000 objects N / 1 000 times, the same number of objects in all, so the printed
// ratio is how much more an object costs in a large scene than in a small one (flat loading: 1.0).
//
// BM_LoadLinkedObjects loads 10 000 objects with 3 components each, every component holding a
// reference to another object of the file; its baseline is nlohmann parsing the same text, read
// from the same file.

#include "platform/core/SceneComponent.h"
#include "platform/data/FieldCodec.h"
#include "platform/data/GameData.h"
#include "platform/core/TypeBuilder.h"
#include "platform/scenes/SceneService.h"
#include "platform/services/TextFile.h"
#include "platform/time/Runtime.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>

#include <unistd.h>

class BenchLink : public SceneComponent {
    GARAGE_COMPONENT(BenchLink, SceneComponent);

public:
    Ref<SceneObject> target;
    float weight = 1.0f;
};

void BenchLink::Describe(TypeBuilder<BenchLink>& type) {
    type.Field("target", &BenchLink::target).Field("weight", &BenchLink::weight);
}
GARAGE_REGISTER_COMPONENT(BenchLink)

namespace {

// A data folder of one scene, written once per size and removed at exit.
class SceneFolder {
public:
    SceneFolder(int objects, int componentsPerObject) {
        path_ = std::filesystem::temp_directory_path() /
                ("garage-bench-load-" + std::to_string(getpid()) + "-" + std::to_string(objects) + "x" +
                 std::to_string(componentsPerObject));
        std::filesystem::create_directories(path_ / "scenes");
        std::ofstream(path_ / "scenes.json") << R"({"scenes": ["Large"]})";
        std::string text = "{\"objects\": [\n";
        for (int i = 0; i < objects; ++i) {
            text += i == 0 ? "" : ",\n";
            text += R"({"name": "Object )" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) +
                    ", 0, " + std::to_string(i / 100) + R"(], "components": [)";
            for (int c = 0; c < componentsPerObject; ++c) {
                const int target = (i * 7 + c * 131 + 1) % objects;
                text += c == 0 ? "" : ", ";
                text += R"({"type": "BenchLink", "weight": 0.5)";
                if (componentsPerObject > 1) {
                    text += R"(, "target": "Object )" + std::to_string(target) + "\"";
                }
                text += "}";
            }
            text += "]}";
        }
        text += "\n]}\n";
        std::ofstream(path_ / "scenes" / "Large.json") << text;
    }
    ~SceneFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    SceneFolder(const SceneFolder&) = delete;
    SceneFolder& operator=(const SceneFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

const SceneFolder& FolderOf(int objects, int componentsPerObject) {
    static std::map<std::pair<int, int>, std::unique_ptr<SceneFolder>> folders;
    auto& folder = folders[{objects, componentsPerObject}];
    if (!folder) {
        folder = std::make_unique<SceneFolder>(objects, componentsPerObject);
    }
    return *folder;
}

// Loads the scene in a fresh runtime; the time of the load alone (not the runtime's end).
double LoadSeconds(const SceneFolder& folder, benchmark::State& state) {
    Runtime runtime;
    std::string error;
    const auto start = std::chrono::steady_clock::now();
    if (!runtime.Service<GameData>().Open(folder.Path(), error) ||
        !runtime.Service<SceneService>().LoadSceneNow("Large", error)) {
        state.SkipWithError(error.c_str());
        return 0.0;
    }
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(runtime.Objects().ObjectCount());
    return std::chrono::duration<double>(end - start).count();
}

// Loads `times` scenes of `objects` roots each; the time of the loads alone.
void LoadScenes(benchmark::State& state, int objects, int times) {
    const SceneFolder& folder = FolderOf(objects, 1);
    for (auto _ : state) {
        double seconds = 0.0;
        for (int i = 0; i < times; ++i) {
            seconds += LoadSeconds(folder, state);
        }
        state.SetIterationTime(seconds);
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * objects * times);
}

void BM_LoadRootObjects(benchmark::State& state) {
    LoadScenes(state, static_cast<int>(state.range(0)), 1);
}

void BM_LoadRootObjects_Baseline(benchmark::State& state) {
    LoadScenes(state, 1000, static_cast<int>(state.range(0)) / 1000);
}

void BM_LoadLinkedObjects(benchmark::State& state) {
    const SceneFolder& folder = FolderOf(10000, 3);
    for (auto _ : state) {
        state.SetIterationTime(LoadSeconds(folder, state));
    }
}

void BM_LoadLinkedObjects_Baseline(benchmark::State& state) {
    const SceneFolder& folder = FolderOf(10000, 3);
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::string text;
        std::string problem;
        ReadTextFile(folder.Path() / "scenes" / "Large.json", text, problem);
        Json json = Json::parse(text, nullptr, false);
        const auto end = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(json.is_discarded());
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

BENCHMARK(BM_LoadRootObjects)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadRootObjects_Baseline)->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadLinkedObjects)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLinkedObjects_Baseline)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

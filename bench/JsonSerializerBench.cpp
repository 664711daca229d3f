// What JsonSerializer costs over nlohmann alone, on a save record of 10 000 placed objects.
//
// The baselines are the bare library calls beneath the serializer: dumping the Json value that
// the record's fields make (already built), and parsing the same text into a Json value. The
// serializer's side does the whole job: reading the fields through the registry, and writing or
// reading every member.

#include "platform/data/FieldCodec.h"
#include "platform/data/JsonSerializer.h"
#include "platform/core/TypeBuilder.h"
#include "platform/data/FieldCodec.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct BenchSave {
    GARAGE_RECORD(BenchSave);
    std::vector<std::string> creationObjects;
    std::string sceneName;
    std::vector<Vec3> positions;
    std::vector<Rotation> rotations;
};

void BenchSave::Describe(TypeBuilder<BenchSave>& type) {
    type.Field("creationObjects", &BenchSave::creationObjects)
        .Field("sceneName", &BenchSave::sceneName)
        .Field("positions", &BenchSave::positions)
        .Field("rotations", &BenchSave::rotations);
}

constexpr int kEntries = 10000;

const BenchSave& LargeSave() {
    static const BenchSave save = [] {
        BenchSave s;
        s.sceneName = "GameScene";
        const char* kinds[] = {"Cone", "Ramp", "Barrel", "Tyre Stack", "Loop"};
        for (int i = 0; i < kEntries; ++i) {
            const float f = static_cast<float>(i);
            s.creationObjects.push_back(std::string(kinds[i % 5]) + " " + std::to_string(i));
            s.positions.emplace_back(f * 0.37f - 1500.0f, 0.25f * static_cast<float>(i % 8), f / 3.0f);
            s.rotations.push_back(RotationFromEuler(0.0f, f * 0.1f, 0.0f));
        }
        return s;
    }();
    return save;
}

void SetBytes(benchmark::State& state, std::size_t bytes) {
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(bytes));
}

void BM_JsonSerializerToJson(benchmark::State& state) {
    const BenchSave& save = LargeSave();
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = JsonSerializer::ToJson(save);
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, bytes);
}

void BM_JsonSerializerToJson_Baseline(benchmark::State& state) {
    // The same value the serializer writes, built once outside the loop.
    const Json value = Json::parse(JsonSerializer::ToJson(LargeSave()));
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::string text = value.dump();
        bytes = text.size();
        benchmark::DoNotOptimize(text.data());
    }
    SetBytes(state, bytes);
}

void BM_JsonSerializerFromJson(benchmark::State& state) {
    const std::string text = JsonSerializer::ToJson(LargeSave());
    for (auto _ : state) {
        BenchSave save;
        const bool ok = JsonSerializer::FromJson(text, save);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(save.positions.data());
    }
    SetBytes(state, text.size());
}

void BM_JsonSerializerFromJson_Baseline(benchmark::State& state) {
    const std::string text = JsonSerializer::ToJson(LargeSave());
    for (auto _ : state) {
        Json value = Json::parse(text, nullptr, false);
        benchmark::DoNotOptimize(value.is_discarded());
    }
    SetBytes(state, text.size());
}

BENCHMARK(BM_JsonSerializerToJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonSerializerToJson_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonSerializerFromJson)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JsonSerializerFromJson_Baseline)->Unit(benchmark::kMillisecond);

} // namespace

GARAGE_REGISTER_RECORD(BenchSave)

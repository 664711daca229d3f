// Saving and reading back the creator's record of 10 000 objects, each against nlohmann-json's
// own dump and parse of the same text: the record's writer and its checked reader (every member
// there, lists of one length, finite numbers) over the bare library calls.

#include "Creator/Scripts/CR_SaveData.h"
#include "platform/data/FieldCodec.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// Times four loops over one shared fixture: a record built once by LargeRecord and its text made
// once by LargeText. Both are function-local statics, so each is created on its first call and
// then reused by whichever benchmarks follow. Saving starts from the record, loading from the
// text, and throughput is counted in bytes of that same text, so each pair can be compared
// directly.
constexpr int kEntries = 10000;

const CR_SaveData& LargeRecord() {
    static const CR_SaveData record = [] {
        CR_SaveData made;
        made.sceneName = "GameScene";
        for (int i = 0; i < kEntries; ++i) {
            const float f = static_cast<float>(i);
            // Every pass appends one element to each of the five lists, so they stay the same
            // length. Pass 3, for example, adds "CR_Barrier" at about (0.3, 2.003, -1.11) with the
            // offset (0, 0.03, 0).
            made.creationObjects.push_back(i % 2 == 0 ? "CR_Cube" : "CR_Barrier");
            made.positions.emplace_back(f * 0.1f, 2.0f + f * 0.001f, -f * 0.37f);
            made.rotations.push_back(RotationFromEuler(f, f * 0.5f, 0.0f));
            made.offsetpositions.emplace_back(0.0f, f * 0.01f, 0.0f);
            made.offsetrotations.push_back(RotationFromEuler(0.0f, f * 0.25f, 0.0f));
        }
        return made;
    }();
    return record;
}

const std::string& LargeText() {
    static const std::string text = LargeRecord().ToText();
    return text;
}

void BM_CreatorSaveRecord(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = LargeRecord().ToText();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(LargeText().size()));
}

void BM_CreatorSaveRecord_Baseline(benchmark::State& state) {
    // Parsed before the loop, so only the dump is timed.
    const Json value = Json::parse(LargeText());
    for (auto _ : state) {
        std::string text = value.dump();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(LargeText().size()));
}

void BM_CreatorLoadRecord(benchmark::State& state) {
    std::string problem;
    for (auto _ : state) {
        auto record = CR_SaveData::FromText(LargeText(), problem);
        // An empty result means the text was refused; the benchmark then stops with the reader's
        // reason.
        if (!record) {
            state.SkipWithError(problem.c_str());
            return;
        }
        benchmark::DoNotOptimize(record->positions.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(LargeText().size()));
}

void BM_CreatorLoadRecord_Baseline(benchmark::State& state) {
    for (auto _ : state) {
        // No callback and no exceptions: malformed text would give a discarded value instead of
        // throwing.
        Json value = Json::parse(LargeText(), nullptr, false);
        benchmark::DoNotOptimize(value.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long>(LargeText().size()));
}

BENCHMARK(BM_CreatorSaveRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatorSaveRecord_Baseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatorLoadRecord)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CreatorLoadRecord_Baseline)->Unit(benchmark::kMillisecond);

} // namespace

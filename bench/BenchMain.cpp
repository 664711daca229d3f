// Benchmark runner that also prints, for every benchmark "X/args" with a baseline "X_Baseline/args",
// the ratio of their medians over the repetitions (5 unless told otherwise): the cost of our layer
// over the plain loop or library call beneath it. Benchmarks that count items are compared per
// item, so rows whose baseline does a different amount of work still compare like with like.

#include "bench/HeapCount.h"
#include "platform/core/DiagnosticLog.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) {
                continue;
            }
            const std::string name = run.run_name.str();
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[name] = SecondsOf(run);
                const auto allocations = run.counters.find(kHeapAllocationsCounter);
                if (allocations != run.counters.end()) {
                    allocations_[name] = allocations->second.value;
                }
            } else if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                repetitions_[name].push_back(SecondsOf(run));
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        PrintRatios();
        for (const auto& [name, count] : allocations_) {
            std::printf("  %-52s %14.2f heap allocations per iteration (median)\n", name.c_str(), count);
        }
    }

private:
    void PrintRatios() {
        bool header = false;
        for (const auto& [name, time] : Medians()) {
            const std::size_t slash = name.find('/');
            const std::string family = name.substr(0, slash);
            const std::string rest = slash == std::string::npos ? "" : name.substr(slash);
            const std::string suffix = "_Baseline";
            if (family.size() > suffix.size() && family.ends_with(suffix)) {
                continue;
            }
            const auto baseline = Medians().find(family + suffix + rest);
            if (baseline == Medians().end() || baseline->second <= 0.0) {
                continue;
            }
            if (!header) {
                std::printf("\nMedians and ratios against the baselines run side by side (per item where counted):\n");
                std::printf("  %-52s %14s %14s %9s\n", "benchmark", "time", "baseline", "ratio");
                header = true;
            }
            std::printf("  %-52s %14s %14s %8.2fx\n", name.c_str(), Format(time).c_str(),
                        Format(baseline->second).c_str(), time / baseline->second);
        }
    }

    // Seconds per item when the benchmark counts items, else seconds per iteration.
    static double SecondsOf(const Run& run) {
        const auto items = run.counters.find("items_per_second");
        if (items != run.counters.end() && items->second.value > 0.0) {
            return 1.0 / items->second.value;
        }
        return run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    static std::string Format(double seconds) {
        char text[32];
        if (seconds < 1e-6) {
            std::snprintf(text, sizeof text, "%.2f ns", seconds * 1e9);
        } else if (seconds < 1e-3) {
            std::snprintf(text, sizeof text, "%.2f us", seconds * 1e6);
        } else {
            std::snprintf(text, sizeof text, "%.2f ms", seconds * 1e3);
        }
        return text;
    }

    // The reported median where the library computed one, else the median of the runs seen.
    const std::map<std::string, double>& Medians() {
        if (!merged_) {
            merged_ = true;
            for (auto& [name, times] : repetitions_) {
                if (!medians_.contains(name) && !times.empty()) {
                    std::sort(times.begin(), times.end());
                    const std::size_t middle = times.size() / 2;
                    medians_[name] =
                        times.size() % 2 == 1 ? times[middle] : (times[middle - 1] + times[middle]) / 2.0;
                }
            }
        }
        return medians_;
    }

    std::map<std::string, double> medians_;
    std::map<std::string, double> allocations_;
    std::map<std::string, std::vector<double>> repetitions_;
    bool merged_ = false;
};

bool HasOption(int argc, char** argv, const char* prefix) {
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], prefix, std::strlen(prefix)) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // Five repetitions and their aggregates unless the caller chose otherwise.
    std::vector<char*> arguments(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=5";
    std::string aggregatesOnly = "--benchmark_display_aggregates_only=true";
    if (!HasOption(argc, argv, "--benchmark_repetitions")) {
        arguments.push_back(repetitions.data());
        if (!HasOption(argc, argv, "--benchmark_display_aggregates_only")) {
            arguments.push_back(aggregatesOnly.data());
        }
    }
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    if (benchmark::ReportUnrecognizedArguments(count, arguments.data())) {
        return 2;
    }
    // The game's own log lines (a car spawned, a panel bound) would bury the results.
    DiagnosticLog::SetPrinting(false);
    CountBulletAllocations();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

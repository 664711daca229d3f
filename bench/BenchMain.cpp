// Benchmark runner that also prints, for every benchmark "X/args" with a baseline "X_Baseline/args",
// the ratio of their times: the cost of our layer over the plain loop or library call beneath it.

#include "platform/core/DiagnosticLog.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times_[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
    }

    void Finalize() override {
        ConsoleReporter::Finalize();
        bool header = false;
        for (const auto& [name, time] : times_) {
            const std::size_t slash = name.find('/');
            const std::string family = name.substr(0, slash);
            const std::string rest = slash == std::string::npos ? "" : name.substr(slash);
            const std::string suffix = "_Baseline";
            if (family.size() > suffix.size() && family.ends_with(suffix)) {
                continue;
            }
            const auto baseline = times_.find(family + suffix + rest);
            if (baseline == times_.end() || baseline->second <= 0.0) {
                continue;
            }
            if (!header) {
                std::printf("\nRatios against the baselines run side by side:\n");
                header = true;
            }
            std::printf("  %-50s %6.2fx\n", name.c_str(), time / baseline->second);
        }
    }

private:
    std::map<std::string, double> times_;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 2;
    }
    // The game's own log lines (a car spawned, a panel bound) would bury the results.
    DiagnosticLog::SetPrinting(false);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

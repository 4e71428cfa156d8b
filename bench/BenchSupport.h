#pragma once

// Shared helpers of the benchmark programs: collect Google Benchmark results and print the
// ratios of each measured case against its baseline from the same run.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace lfbench {

/// Console output plus a copy of every run's real time per iteration, keyed by name.
class CollectingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& r : runs)
            if (r.run_type == Run::RT_Aggregate ? r.aggregate_name == "median" : true)
                times[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    /// Real time per iteration of the run whose name starts with `prefix` (median when repeated).
    double Time(const std::string& prefix) const {
        if (auto it = times.find(prefix); it != times.end()) return it->second;
        double found = 0;
        for (auto& [name, t] : times)
            if (name.rfind(prefix, 0) == 0) {
                found = t;
                if (name.find("median") != std::string::npos) return t;
            }
        return found;
    }
    std::map<std::string, double> times;
};

/// Runs every registered benchmark, then prints "ratio <what>: a / b = r (goal <= g)"; a goal of
/// 0 prints the ratio alone.
inline int RunWithRatios(
    int argc, char** argv,
    const std::vector<std::tuple<std::string, std::string, std::string, double>>& ratios) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter rep;
    benchmark::RunSpecifiedBenchmarks(&rep);
    for (auto& [label, a, b, goal] : ratios) {
        double ta = rep.Time(a), tb = rep.Time(b);
        if (ta <= 0 || tb <= 0) continue;
        if (goal > 0)
            std::printf("ratio %s: %s / %s = %.3f (goal <= %.2f)\n", label.c_str(), a.c_str(), b.c_str(),
                        ta / tb, goal);
        else
            std::printf("ratio %s: %s / %s = %.3f\n", label.c_str(), a.c_str(), b.c_str(), ta / tb);
    }
    benchmark::Shutdown();
    return 0;
}

}  // namespace lfbench

/*
 * Collects the benchmarks' bars in lists local to this file and prints them at the end. The
 * reporter stores run times by benchmark name, while reportBar, RatioBar and beforePrinting only
 * append to their lists. printBars then runs the fillers, turns declared pairs into bars from the
 * stored times, and judges and prints them. It has to follow the benchmark runs, and a second call
 * would add the declared bars again.
 */
#include "bench/Bars.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

namespace bench {

namespace {

struct Bar {
    std::string name;
    double figure, floor, limit;
    BarKind kind;
    std::string unit;
};

struct Declared {
    std::string name, figure, floor;
    double limit;
};

// A static inside a function is built on first use, so a RatioBar at namespace scope in another
// source file can register during static initialisation, whatever the order of the files.
std::vector<Bar>& reported() {
    static std::vector<Bar> bars;
    return bars;
}

std::vector<Declared>& declared() {
    static std::vector<Declared> bars;
    return bars;
}

std::vector<std::function<void()>>& fillers() {
    static std::vector<std::function<void()>> f;
    return f;
}

// Real time per iteration of each run, in nanoseconds, by the benchmark's name.
std::map<std::string, double>& runTimes() {
    static std::map<std::string, double> times;
    return times;
}

class Reporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0) continue;
            // With repetitions, the median stands for the benchmark; otherwise its one run.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Iteration || median) {
                // The adjusted time is in the run's own unit; dividing by that unit's multiplier
                // gives seconds. For example, 2 ms / 1000 * 1e9 is 2,000,000 ns.
                const double ns = run.GetAdjustedRealTime() /
                                  benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
                // The name leaves out the arguments, so without medians the first run under a name
                // stays; a median replaces whatever is stored.
                if (median || !runTimes().count(run.run_name.function_name))
                    runTimes()[run.run_name.function_name] = ns;
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

void reportBar(const std::string& name, double figure, double floor, double limit, BarKind kind,
               const std::string& unit) {
    reported().push_back({name, figure, floor, limit, kind, unit});
}

RatioBar::RatioBar(const char* name, const char* figureBenchmark, const char* floorBenchmark, double limit) {
    declared().push_back({name, figureBenchmark, floorBenchmark, limit});
}

void beforePrinting(std::function<void()> fill) { fillers().push_back(std::move(fill)); }

benchmark::BenchmarkReporter* barsReporter() {
    static Reporter reporter;
    return &reporter;
}

void printBars() {
    for (const auto& fill : fillers()) fill();
    for (const Declared& d : declared()) {
        const auto f = runTimes().find(d.figure), b = runTimes().find(d.floor);
        // If a filter left out either benchmark, the bar is not printed at all.
        if (f != runTimes().end() && b != runTimes().end())
            reportBar(d.name, f->second / 1000.0, b->second / 1000.0, d.limit, BarKind::RatioAtMost, "us");
    }
    for (const Bar& b : reported()) {
        const char* u = b.unit.c_str();
        if (b.kind == BarKind::DifferenceAtMost) {
            const double over = b.figure - b.floor;
            std::printf("BAR %s figure=%.1f%s floor=%.1f%s over=%.1f%s bar<=%.1f%s %s\n", b.name.c_str(), b.figure,
                        u, b.floor, u, over, u, b.limit, u, over <= b.limit ? "holds" : "short");
            continue;
        }
        // A floor of zero or less prints ratio 0 and always "short". Otherwise figure 3 over floor
        // 2 gives 1.5, which is short of an at-most limit of 1.3 but holds an at-least one.
        const double ratio = b.floor > 0 ? b.figure / b.floor : 0;
        const bool atMost = b.kind == BarKind::RatioAtMost;
        const bool holds = b.floor > 0 && (atMost ? ratio <= b.limit : ratio >= b.limit);
        std::printf("BAR %s figure=%.3g%s floor=%.3g%s ratio=%.2f bar%s%.2f %s\n", b.name.c_str(), b.figure, u,
                    b.floor, u, ratio, atMost ? "<=" : ">=", b.limit, holds ? "holds" : "short");
    }
    std::fflush(stdout);
}

}  // namespace bench

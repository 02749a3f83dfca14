// The bars the benchmarks hold the game to, printed at the end of a run as one line each that a
// script can read:
//
//   BAR <name> figure=<x><unit> floor=<y><unit> ratio=<x/y> bar<=<limit> holds|short
//
// A bar compares a figure of the game with its floor (the least that work can cost here) or its
// peer (another game measured in the same run). Most bars are ratios; memory is a difference
// (`over=` the floor, in MB). A benchmark that measures both sides reports the bar itself; a bar
// between two benchmarks of the same binary is declared once with `RatioBar` and filled from their
// real time per iteration when both ran.
#pragma once

#include <functional>
#include <string>

namespace benchmark {
class BenchmarkReporter;
}

namespace bench {

enum class BarKind { RatioAtMost, RatioAtLeast, DifferenceAtMost };

void reportBar(const std::string& name, double figure, double floor, double limit,
               BarKind kind = BarKind::RatioAtMost, const std::string& unit = "");

// Declared at namespace scope next to the two benchmarks: `figure / floor <= limit`, on their real
// time per iteration.
struct RatioBar {
    RatioBar(const char* name, const char* figureBenchmark, const char* floorBenchmark, double limit);
};

// A bar whose sides are gathered over several benchmarks or repetitions: `fill` runs once every
// benchmark has run, just before the bars are printed, and reports it.
void beforePrinting(std::function<void()> fill);

// Wraps the console reporter so the runs' times reach the declared bars; prints every bar at the end.
benchmark::BenchmarkReporter* barsReporter();
void printBars();

}  // namespace bench

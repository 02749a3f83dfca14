// The benchmarks' entry point: every benchmark, then one line per bar they hold the game to.
#include <benchmark/benchmark.h>

#include "bench/Bars.h"
#include "bench/MeasuredChild.h"

int main(int argc, char** argv) {
    if (int code = 0; runMeasuredChild(code)) return code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks(bench::barsReporter());
    bench::printBars();
    benchmark::Shutdown();
    return 0;
}

// The benchmarks' entry point.
#include <benchmark/benchmark.h>

#include "bench/MeasuredChild.h"

// Serves as a measured child or runs the selected benchmarks, never both.
int main(int argc, char** argv) {
    // Comes first because peakRssMb re-runs this binary without arguments and takes a nonzero code
    // as failure.
    if (int code = 0; runMeasuredChild(code)) return code;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

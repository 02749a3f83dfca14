#pragma once
// The benchmarks' program doubles as the processes some of them measure: when the
// environment asks for one (see memory_bench.cpp), main runs it instead of the benchmarks.

// True if this process is such a child; it has run, with `exitCode` its result.
bool runMeasuredChild(int& exitCode);

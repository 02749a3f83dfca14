#pragma once
// What each fuzz program supplies besides LLVMFuzzerTestOneInput: its name, one-time set-up and the
// well-formed texts its mutations start from.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace tvfuzz {

const char* targetName();
void setUp();
const std::vector<std::string>& seeds();

// A property of the target that does not hold: said, and the program ends (the driver keeps the input).
[[noreturn]] inline void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz %s: %s\n", targetName(), what.c_str());
    std::abort();
}

}  // namespace tvfuzz

// A small seeded fuzzer for the game's readers of outside input. Each fuzz program links one target,
// LLVMFuzzerTestOneInput (the same entry point libFuzzer calls), and this driver feeds it mutations of
// the target's seed texts for a bounded time. The random sequence is fixed by --seed, so a run can be
// repeated; an input that makes the target fail is written to fuzz-crash-<name> before the sanitizer or
// the target's own check ends the program.
//
//   fuzz_<name> [--seconds S] [--runs N] [--seed X] [FILE...]
// With files, runs each file once (to replay a crash) instead of fuzzing.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <chrono>
#include <csignal>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#if defined(__has_include)
#if __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#define TOVREL_HAVE_SANITIZER_CALLBACK 1
#endif
#endif

#include "FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

std::string g_current;

void saveCurrent() {
    const std::string name = std::string("fuzz-crash-") + tvfuzz::targetName();
    if (FILE* f = std::fopen(name.c_str(), "wb")) {
        std::fwrite(g_current.data(), 1, g_current.size(), f);
        std::fclose(f);
        std::fprintf(stderr, "fuzz: the failing input is kept in %s (%zu bytes)\n", name.c_str(), g_current.size());
    }
}

// Bytes that mean something to JSON and to the game's readers; spliced in whole.
const char* const kTokens[] = {
    "\"", "\\", "{", "}", "[", "]", ",", ":", "-", "0", "1e999", "-1e999", "1e-999", "4294967296",
    "-2147483649", "9223372036854775808", "0.5", "nan", "inf", "null", "true", "false", "\\u", "\\ud800",
    "\\udc00", "\\u0000", "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\n", " ", "\"type\"",
    "\"int\"", "\"float\"", "\"string\"", "\"base64\"", "\"value\"", "\"entries\"", "\"version\"",
    "\"packData\"", "\"levelData\"", "\"challengeData\"", "\"carOwnedList\"", "[[[[[[[[", "]]]]]]]]",
    "{{{{", "}}}}", "1,2,3", "0x10", "+5", "1.", ".5", "1e", "\t\r", "#", "\"\"",
};

class Mutator {
public:
    explicit Mutator(uint64_t seed) : rng_(seed) {}
    size_t below(size_t n) { return n == 0 ? 0 : std::uniform_int_distribution<size_t>(0, n - 1)(rng_); }

    void mutate(std::string& s, const std::vector<std::string>& pool) {
        const int steps = 1 + static_cast<int>(below(6));
        for (int k = 0; k < steps; ++k) {
            switch (below(10)) {
                case 0:  // flip a bit
                    if (!s.empty()) s[below(s.size())] ^= static_cast<char>(1u << below(8));
                    break;
                case 1:  // set a byte
                    if (!s.empty()) s[below(s.size())] = static_cast<char>(below(256));
                    break;
                case 2:  // insert a byte
                    s.insert(s.begin() + static_cast<long>(below(s.size() + 1)), static_cast<char>(below(256)));
                    break;
                case 3: {  // delete a stretch
                    if (s.empty()) break;
                    const size_t at = below(s.size());
                    s.erase(at, 1 + below(std::min<size_t>(s.size() - at, 64)));
                    break;
                }
                case 4: {  // repeat a stretch
                    if (s.empty() || s.size() > (1u << 20)) break;
                    const size_t at = below(s.size());
                    const std::string piece = s.substr(at, 1 + below(std::min<size_t>(s.size() - at, 256)));
                    s.insert(below(s.size() + 1), piece);
                    break;
                }
                case 5:  // cut the end off
                    s.resize(below(s.size() + 1));
                    break;
                case 6:
                case 7: {  // a meaningful token
                    const char* t = kTokens[below(sizeof kTokens / sizeof *kTokens)];
                    s.insert(below(s.size() + 1), t);
                    break;
                }
                case 8: {  // replace a token-like stretch with a token
                    if (s.empty()) break;
                    const size_t at = below(s.size());
                    const char* t = kTokens[below(sizeof kTokens / sizeof *kTokens)];
                    s.replace(at, 1 + below(std::min<size_t>(s.size() - at, 8)), t);
                    break;
                }
                case 9: {  // splice with another input
                    const std::string& other = pool[below(pool.size())];
                    if (other.empty()) break;
                    const size_t from = below(other.size());
                    s = s.substr(0, below(s.size() + 1)) + other.substr(from, 1 + below(other.size() - from));
                    break;
                }
            }
        }
    }

private:
    std::mt19937_64 rng_;
};

int runOne(const std::string& input) {
    g_current = input;
    return LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(g_current.data()), g_current.size());
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 2.0;
    long long runs = -1;
    uint64_t seed = 1;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--seconds" && i + 1 < argc) seconds = std::atof(argv[++i]);
        else if (a == "--runs" && i + 1 < argc) runs = std::atoll(argv[++i]);
        else if (a == "--seed" && i + 1 < argc) seed = std::strtoull(argv[++i], nullptr, 10);
        else files.push_back(a);
    }
#ifdef TOVREL_HAVE_SANITIZER_CALLBACK
    __sanitizer_set_death_callback(saveCurrent);
#endif
    for (int sig : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE}) {
        std::signal(sig, [](int s) {
            saveCurrent();
            std::signal(s, SIG_DFL);
            std::raise(s);
        });
    }
    tvfuzz::setUp();
    if (!files.empty()) {
        for (const auto& f : files) {
            std::ifstream in(f, std::ios::binary);
            std::stringstream ss;
            ss << in.rdbuf();
            runOne(ss.str());
        }
        std::printf("fuzz %s: ran %zu file(s)\n", tvfuzz::targetName(), files.size());
        return 0;
    }
    std::vector<std::string> pool = tvfuzz::seeds();
    for (const auto& s : pool) runOne(s);
    Mutator m(seed);
    const auto start = std::chrono::steady_clock::now();
    long long n = 0;
    for (;; ++n) {
        if (runs >= 0 ? n >= runs
                      : std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= seconds)
            break;
        std::string input = pool[m.below(pool.size())];
        m.mutate(input, pool);
        runOne(input);
        // Keep some mutants as starting points, so that damage builds on damage.
        if (m.below(16) == 0) {
            if (pool.size() < 256) pool.push_back(std::move(input));
            else pool[tvfuzz::seeds().size() + m.below(pool.size() - tvfuzz::seeds().size())] = std::move(input);
        }
    }
    std::printf("fuzz %s: %lld inputs in %.1f s, seed %llu, no failure\n", tvfuzz::targetName(), n, seconds,
                static_cast<unsigned long long>(seed));
    return 0;
}

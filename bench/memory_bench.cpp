// Peak resident memory (the high-water mark of the process, in MB) of the game in a
// window at 1280x720 playing the first level, against the floor of the bare SDL2 window program
// (bench/floor, which links SDL2 and libepoxy alone) drawing one textured quad of the window's size:
// the least a window that shows a picture costs on this driver (on llvmpipe its first draw alone
// loads the shader compiler and rasteriser). The bar: the level at most 25 MB over that floor (a
// software renderer starts on Low). Beside it, for comparison, the benchmarks' own program (linking
// everything the game links) clearing a window and drawing one textured triangle. Each case is a
// fresh process, measured by the kernel when it ends; with --benchmark_repetitions=5 the bar takes
// the medians.
// Needs a display (Xvfb will do):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/tovrel_bench --benchmark_filter=PeakRss
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/Bars.h"
#include "bench/MeasuredChild.h"
#include "bench/Spawn.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/sdl/Window.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

constexpr const char* kChildVariable = "TOVREL_BENCH_CHILD";

// Runs a program to its end; its peak resident size in MB, or a negative number if it failed.
double peakRssMb(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv) {
    const bench::ChildRun run = bench::runQuietly(args, extraEnv);
    if (!run.exited || run.exitCode != 0) return -1;
    return static_cast<double>(run.usage.ru_maxrss) / 1024.0;  // KB
}

void report(benchmark::State& state, double mb) {
    if (mb < 0) {
        state.SkipWithError("the measured process failed (is there a display?)");
        return;
    }
    state.counters["peak_rss_MB"] = mb;
}

void measureChild(benchmark::State& state, const char* what) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    double mb = -1;
    for (auto _ : state) mb = peakRssMb({"/proc/self/exe"}, {std::string(kChildVariable) + "=" + what});
    report(state, mb);
}

std::vector<double> quadSamples, levelSamples;

double medianOf(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? -1 : v[v.size() / 2];
}

const bool kMemoryBar = [] {
    bench::beforePrinting([] {
        if (!quadSamples.empty() && !levelSamples.empty())
            bench::reportBar("level_peak_rss_over_textured_quad", medianOf(levelSamples), medianOf(quadSamples), 25,
                             bench::BarKind::DifferenceAtMost, "MB");
    });
    return true;
}();

void BM_PeakRssTexturedQuadWindow(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    double mb = -1;
    for (auto _ : state) mb = peakRssMb({TOVREL_BARE_WINDOW, "quad"}, {});
    report(state, mb);
    if (mb > 0) quadSamples.push_back(mb);
}
BENCHMARK(BM_PeakRssTexturedQuadWindow)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PeakRssClearingWindow(benchmark::State& state) { measureChild(state, "clear"); }
BENCHMARK(BM_PeakRssClearingWindow)->Iterations(1)->Unit(benchmark::kSecond);

void BM_PeakRssOneTriangleWindow(benchmark::State& state) { measureChild(state, "triangle"); }
BENCHMARK(BM_PeakRssOneTriangleWindow)->Iterations(1)->Unit(benchmark::kSecond);

// The game itself, as a player starts it, with sound on (SDL's silent output stands in for a sound card).
void BM_PeakRssLevel(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    std::string tmpl = (fs::temp_directory_path() / "tovrel-rss-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const fs::path dir = tmpl;
    std::ofstream(dir / "level.story") << "level 1 1\nwait 3\nexpect screen GameScreen\n";
    double mb = -1;
    for (auto _ : state)
        mb = peakRssMb({TOVREL_BINARY, "--size", "1280x720", "--data-dir", (dir / "data").string(), "--script",
                        (dir / "level.story").string()},
                       {"SDL_AUDIODRIVER=dummy"});
    fs::remove_all(dir);
    report(state, mb);
    if (mb > 0) levelSamples.push_back(mb);
}
BENCHMARK(BM_PeakRssLevel)->Iterations(1)->Unit(benchmark::kSecond);

GLuint compile(GLenum stage, const char* source) {
    GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    return s;
}

// The measured children: a window of the game's kind, 120 frames.
int runWindow(bool triangle) {
    tv::setLogQuiet(true);
    tv::Window window;
    tv::WindowOptions o;
    o.vsync = false;
    if (!window.open(o)) return 1;
    GLuint program = 0, vao = 0, texture = 0;
    if (triangle) {
        program = glCreateProgram();
        glAttachShader(program, compile(GL_VERTEX_SHADER, "#version 330 core\n"
                                                          "out vec2 uv;\n"
                                                          "void main() {\n"
                                                          "  uv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));\n"
                                                          "  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);\n"
                                                          "}\n"));
        glAttachShader(program, compile(GL_FRAGMENT_SHADER, "#version 330 core\n"
                                                            "in vec2 uv;\n"
                                                            "uniform sampler2D picture;\n"
                                                            "out vec4 colour;\n"
                                                            "void main() { colour = texture(picture, uv) * vec4(uv, 0.5, 1.0); }\n"));
        glLinkProgram(program);
        glGenVertexArrays(1, &vao);
        std::vector<unsigned char> px(64 * 64 * 4);
        for (size_t i = 0; i < px.size(); ++i) px[i] = static_cast<unsigned char>(i * 7);
        glGenTextures(1, &texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 64, 64, 0, GL_RGBA, GL_UNSIGNED_BYTE, px.data());
        glGenerateMipmap(GL_TEXTURE_2D);
    }
    tv::World world;
    for (int i = 0; i < 120; ++i) {
        window.pollEvents(world);
        glClearColor(0.2f, 0.3f, 0.4f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        if (triangle) {
            glUseProgram(program);
            glBindVertexArray(vao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
        }
        window.swap();
        if (i == 0) std::fprintf(stderr, "first frame shown\n");  // for the start-up benchmark
    }
    return glGetError() == GL_NO_ERROR ? 0 : 1;
}

}  // namespace

bool runMeasuredChild(int& exitCode) {
    const char* what = std::getenv(kChildVariable);
    if (!what) return false;
    if (std::strcmp(what, "clear") == 0) exitCode = runWindow(false);
    else if (std::strcmp(what, "triangle") == 0) exitCode = runWindow(true);
    else exitCode = 2;
    return true;
}

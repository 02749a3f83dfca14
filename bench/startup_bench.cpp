// How soon a window shows its first picture, and the game its home menu, against the floor of a
// bare SDL2 window that only clears (bench/floor: a program of its own that links SDL2 and libepoxy
// alone; the same driver, window size and context). Each repetition starts every program once, one
// after the other, as fresh processes; the times run from the spawn to the line each prints after
// its first swap ("first frame shown") and, for the game, after the first frame of the ready home
// menu ("home menu shown"). Beside the floor: the same bare program drawing one textured triangle
// (what the driver's shader compiler costs before any drawn picture: on llvmpipe, starting LLVM),
// and the same clear from the benchmarks' own program, which links everything the game links
// (what loading the game's libraries costs before main). The counters are medians.
// Needs a display (Xvfb will do):
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/tovrel_bench --benchmark_filter=Startup
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <utility>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/Bars.h"
#include "bench/ScreenWatch.h"
#include "bench/Spawn.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Starts a program with its standard error piped back; milliseconds from the spawn until each of
// `marks` appeared in what it printed (negative: it never did, within 20 s). Ends it afterwards.
std::vector<double> timeMarks(const std::vector<std::string>& args, const std::vector<std::string>& extraEnv,
                              const std::vector<std::string>& marks) {
    std::vector<double> at(marks.size(), -1);
    int fds[2];
    if (pipe(fds) != 0) return at;
    bench::SpawnLists lists(args, extraEnv);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&fa, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&fa, fds[0]);
    pid_t pid = 0;
    const auto t0 = Clock::now();
    const int failed = posix_spawn(&pid, lists.argv[0], &fa, nullptr, lists.argv.data(), lists.envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(fds[1]);
    if (failed) {
        close(fds[0]);
        return at;
    }
    std::string text;
    size_t found = 0;
    while (found < marks.size()) {
        pollfd p{fds[0], POLLIN, 0};
        const double left = 20000 - std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        if (left <= 0 || poll(&p, 1, static_cast<int>(left)) <= 0) break;
        char buf[4096];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n <= 0) break;
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        text.append(buf, static_cast<size_t>(n));
        for (size_t i = 0; i < marks.size(); ++i)
            if (at[i] < 0 && text.find(marks[i]) != std::string::npos) at[i] = ms, ++found;
    }
    kill(pid, SIGTERM);
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return at;
}

double median(std::vector<double> v) {
    if (v.empty()) return -1;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Each run's medians, for the bars (with repetitions, the bars take the median of the runs).
std::vector<double> menuSamples, quadSamples, gameDrawnSamples, peerDrawnSamples;

const bool kStartupBars = [] {
    bench::beforePrinting([] {
        if (!menuSamples.empty()) {
            bench::reportBar("first_content_vs_textured_quad", median(menuSamples), median(quadSamples), 2.0,
                             bench::BarKind::RatioAtMost, "ms");
            bench::reportBar("home_menu_windowed_within_0.2s", median(menuSamples), 200, 1.0,
                             bench::BarKind::RatioAtMost, "ms");
        }
        if (!gameDrawnSamples.empty())
            bench::reportBar("home_menu_ready_vs_trigger_rally", median(gameDrawnSamples), median(peerDrawnSamples),
                             0.5, bench::BarKind::RatioAtMost, "ms");
    });
    return true;
}();

void BM_WindowedStartup(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    std::vector<double> bare, triangle, quad, linked, first, menu;
    std::string tmpl = (fs::temp_directory_path() / "tovrel-startup-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const fs::path dir = tmpl;
    for (auto _ : state) {
        const auto b = timeMarks({TOVREL_BARE_WINDOW}, {}, {"first frame shown"});
        const auto t = timeMarks({TOVREL_BARE_WINDOW, "triangle"}, {}, {"first frame shown"});
        const auto q = timeMarks({TOVREL_BARE_WINDOW, "quad"}, {}, {"first frame shown"});
        const auto l = timeMarks({"/proc/self/exe"}, {"TOVREL_BENCH_CHILD=clear"}, {"first frame shown"});
        // A first launch each time, as a new player starts it; sound on (SDL's silent output).
        fs::remove_all(dir / "data");
        const auto g = timeMarks({TOVREL_BINARY, "--size", "1280x720", "--data-dir", (dir / "data").string()},
                                 {"SDL_AUDIODRIVER=dummy"}, {"first frame shown", "home menu shown"});
        if (b[0] < 0 || t[0] < 0 || q[0] < 0 || l[0] < 0 || g[0] < 0 || g[1] < 0) {
            state.SkipWithError("a window did not show (is there a display?)");
            break;
        }
        bare.push_back(b[0]);
        triangle.push_back(t[0]);
        quad.push_back(q[0]);
        linked.push_back(l[0]);
        first.push_back(g[0]);
        menu.push_back(g[1]);
    }
    fs::remove_all(dir);
    if (bare.empty()) return;
    state.counters["bare_first_frame_ms"] = median(bare);
    state.counters["triangle_first_frame_ms"] = median(triangle);
    state.counters["linked_clear_first_frame_ms"] = median(linked);
    state.counters["game_first_frame_ms"] = median(first);
    state.counters["game_home_menu_ms"] = median(menu);
    state.counters["textured_quad_first_frame_ms"] = median(quad);
    state.counters["first_frame_vs_bare"] = median(first) / median(bare);
    state.counters["home_menu_vs_textured_quad"] = median(menu) / median(quad);
    // The first content a player sees is the home menu, drawn whole; its floor is the least a window
    // that draws anything costs on this driver.
    menuSamples.push_back(median(menu));
    quadSamples.push_back(median(quad));
}
BENCHMARK(BM_WindowedStartup)->Iterations(11)->Unit(benchmark::kMillisecond);

constexpr const char* kPeer = "/usr/games/trigger-rally";

// Trigger Rally's settings for the comparison: a 1280x720 window, as the game's, not the whole screen.
bool windowThePeer(const fs::path& home) {
    for (const auto& e : fs::recursive_directory_iterator(home / ".local/share/trigger-rally")) {
        const std::string name = e.path().filename().string();
        if (name.rfind("trigger-rally-", 0) != 0 || e.path().extension() != ".config") continue;
        std::ifstream in(e.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        for (auto [from, to] : {std::pair{"automatic=\"yes\"", "automatic=\"no\""},
                                std::pair{"width=\"800\"", "width=\"1280\""},
                                std::pair{"height=\"600\"", "height=\"720\""}})
            if (auto at = text.find(from); at != std::string::npos) text.replace(at, std::strlen(from), to);
        std::ofstream(e.path()) << text;
        return true;
    }
    return false;
}

// The home menu ready, against Trigger Rally's menu (a free racing game in Debian, on the same driver):
// both timed from the spawn to the first look at the picture the screen then settles on, as seen by
// the X server, in interleaved rounds. Trigger Rally shows a loading picture for a second or so
// before its menu; the watch waits past it. Skipped when Trigger Rally is not installed
// (`apt-get install trigger-rally`).
void BM_MenuReadyAgainstPeer(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    if (!fs::exists(kPeer)) {
        state.SkipWithError("Trigger Rally is not installed");
        return;
    }
    std::string tmpl = (fs::temp_directory_path() / "tovrel-peer-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        state.SkipWithError("no temp folder");
        return;
    }
    const fs::path dir = tmpl;
    // No sound card here: OpenAL's silent output, as SDL's dummy output for the game.
    const std::vector<std::string> peerEnv = {"HOME=" + (dir / "peer").string(), "ALSOFT_DRIVERS=null"};
    fs::create_directories(dir / "peer");
    bench::watchUntilSettled({kPeer}, peerEnv);  // its first run writes its settings
    if (!windowThePeer(dir / "peer")) {
        state.SkipWithError("Trigger Rally wrote no settings");
        fs::remove_all(dir);
        return;
    }
    std::vector<double> game, peer, peerFirst;
    for (auto _ : state) {
        fs::remove_all(dir / "data");
        const auto g = bench::watchUntilSettled(
            {TOVREL_BINARY, "--size", "1280x720", "--data-dir", (dir / "data").string()}, {"SDL_AUDIODRIVER=dummy"});
        const auto p = bench::watchUntilSettled({kPeer}, peerEnv);
        if (g.settledMs < 0 || p.settledMs < 0) {
            state.SkipWithError("a window did not show a settled picture");
            break;
        }
        game.push_back(g.settledMs);
        peer.push_back(p.settledMs);
        peerFirst.push_back(p.firstDrawnMs);
    }
    fs::remove_all(dir);
    if (game.empty()) return;
    state.counters["game_menu_drawn_ms"] = median(game);
    state.counters["peer_menu_drawn_ms"] = median(peer);
    // What the watch once took for the peer's menu: its loading picture.
    state.counters["peer_loading_picture_ms"] = median(peerFirst);
    state.counters["game_vs_peer"] = median(game) / median(peer);
    gameDrawnSamples.push_back(median(game));
    peerDrawnSamples.push_back(median(peer));
}
BENCHMARK(BM_MenuReadyAgainstPeer)->Iterations(7)->Unit(benchmark::kMillisecond);

}  // namespace

// Levels of the later packs against pack 1, as the game loads and plays them.
//
//   BM_LevelLoad/SCENE         the scene change to SCENE inside the running game, headless: the old
//                              level torn down, the new one built from its templates (colliders,
//                              meshes, the bay), the car seated by the scene-loaded handler. The
//                              scene's text is read once (the game keeps what it has read).
//   BM_LevelSceneRead/SCENE    reading and parsing the scene file from disk, the part of the first
//                              load that the cache saves afterwards.
//   BM_LevelFrameWindowed/SCENE  the windowed game's cost of one frame (ms) on the level, the car
//                              driving its route: the game is run twice in a 1280x720 window, for
//                              60 and for 360 frames of driving, and the difference is divided by
//                              300, so start-up and loading drop out; frame_cpu_ms is the same for the
//                              processor time used. Needs a display (Xvfb will do).
//   BM_LevelFrameAgainstPack1  the same frame cost for every scene, measured in rounds that take the
//                              scenes in turn (each round starting with another one), so a change in
//                              the machine's load falls on all of them alike; each round gives every
//                              scene's cost as a ratio to the busiest pack-1 level's cost in that
//                              round, and the counters are the medians over the rounds (wall time
//                              and processor time). The bar: at most 1.3.
//
// The scenes: the busiest level of pack 1 (most objects), the busiest of each later pack, and a level
// with a ramp and a deck (P4_10: tilted colliders, a bay on the slope).
//   xvfb-run -a -s "-screen 0 1920x1080x24" build/bench/tovrel_bench --benchmark_filter='BM_Level(Load|SceneRead|FrameWindowed)'
//       --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/Game.h"
#include "bench/Spawn.h"
#include "data/GameState.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/services/Services.h"
#include "play/MainScript.h"
#include "play/VehicleManager.h"
#include "screens/MenuScript.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

const char* const kScenes[] = {"P1_27", "P2_15", "P3_4", "P4_12", "P4_10"};

// The game as the headless binary runs it (on the automation's services), brought to its home menu.
struct Session {
    explicit Session(const fs::path& dir) {
        reset();
        GameState::handTo(world, gameState);
        tv::installServices(&services);
        Game::registerComponents();
        Game::dressLevels(world);
        tv::PreferenceStore::instance().open(dir);
        world.loadScene(0);
        for (int i = 0; i < 600 && !GameState::current().session.bootstrapped; ++i) world.frame(1.0 / 60);
        if (!GameState::current().level.vehicleList) VehicleManager::registerCars();
    }
    ~Session() {
        world.clear();
        reset();
        tv::installServices(nullptr);
        tv::PreferenceStore::instance().close();
    }
    static void reset() {
        tv::Resources::clearCache();
        tv::PhysicsSystem::shutdown();
    }
    tv::Services services = tv::makeScriptedServices();
    GameState gameState;  // before the world: its objects may reach the state as they end
    tv::World world;
};

fs::path tempDir(const char* stem) {
    std::string t = (fs::temp_directory_path() / (std::string(stem) + "-XXXXXX")).string();
    return ::mkdtemp(t.data()) ? fs::path(t) : fs::path();
}

void levelOf(const std::string& scene, int& pack, int& level) {
    pack = std::stoi(scene.substr(1, scene.find('_') - 1));
    level = std::stoi(scene.substr(scene.find('_') + 1));
}

void BM_LevelLoad(benchmark::State& state, std::string scene) {
    const fs::path dir = tempDir("tovrel-load");
    {
        Session game(dir);
        int pack = 0, level = 0;
        levelOf(scene, pack, level);
        GameState::current().session.currentPack = pack;
        GameState::current().session.currentLevelNumber = level;
        GameState::current().session.nextLevelNumber = level + 1;
        MenuScript* ms = MenuScript::instance();
        for (auto _ : state) {
            game.world.subscribeSceneLoaded("MenuScript.sceneLoaded", [ms](const std::string& s) {
                if (ms) ms->sceneLoaded(s);
            });
            game.world.loadSceneNow(scene);
            game.world.unsubscribeSceneLoaded("MenuScript.sceneLoaded");
        }
        state.counters["objects"] = static_cast<double>(game.world.objects().size());
    }
    fs::remove_all(dir);
}

void BM_LevelSceneRead(benchmark::State& state, std::string scene) {
    const fs::path file = tv::Resources::root() / "Scenes" / (scene + ".json");
    size_t objects = 0;
    for (auto _ : state) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        objects = j.is_object() && j.contains("objects") ? j["objects"].size() : 0;
        benchmark::DoNotOptimize(objects);
    }
    state.counters["scene_objects"] = static_cast<double>(objects);
}

// Runs the game to its end; its wall time in seconds, or a negative number if it failed. `cpu` gets the
// processor time it used (all its threads, the software rasteriser's included), which a busy machine
// disturbs less than the wall time.
double runGame(const std::vector<std::string>& args, double& cpu) {
    const bench::ChildRun run = bench::runQuietly(args, {"SDL_AUDIODRIVER=dummy"});
    if (!run.exited) return -1;
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6; };
    cpu = seconds(run.usage.ru_utime) + seconds(run.usage.ru_stime);
    return run.wallSeconds;
}

// One frame's cost of the windowed game on a level, the car driving its route: the game run for 60 and
// for 360 frames of driving, the difference over 300 frames, so start-up and loading drop out.
struct FrameCost {
    double wallMs = -1, cpuMs = -1;  // negative: the game did not run
};

FrameCost measureFrameCost(const fs::path& dir, const std::string& scene) {
    int pack = 0, level = 0;
    levelOf(scene, pack, level);
    const fs::path route = tv::Resources::root().parent_path() / "tools" / "levels" / "routes" / (scene + ".json");
    // The drive stops after its time whether or not the car has parked: a run of a known length.
    auto story = [&](int frames) {
        const fs::path p = dir / (scene + "-drive" + std::to_string(frames) + ".story");
        std::ofstream(p) << "car 2\nlevel " << pack << " " << level << "\nframes 30\ndrive " << route.string()
                         << " fingers " << frames / 60.0 << "\n";
        return p.string();
    };
    double cpuA = 0, cpuB = 0;
    const double a = runGame({TOVREL_BINARY, "--size", "1280x720", "--data-dir", (dir / "a").string(), "--script",
                              story(60)}, cpuA);
    const double b = runGame({TOVREL_BINARY, "--size", "1280x720", "--data-dir", (dir / "b").string(), "--script",
                              story(360)}, cpuB);
    if (a < 0 || b < 0) return {};
    return {(b - a) / 300 * 1000, (cpuB - cpuA) / 300 * 1000};
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void BM_LevelFrameWindowed(benchmark::State& state, std::string scene) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    const fs::path dir = tempDir("tovrel-frame");
    FrameCost cost;
    for (auto _ : state) {
        cost = measureFrameCost(dir, scene);
        state.SetIterationTime(std::max(0.0, cost.wallMs * 0.3));
    }
    fs::remove_all(dir);
    if (cost.wallMs < 0) {
        state.SkipWithError("the game did not run (is there a display?)");
        return;
    }
    state.counters["frame_ms"] = cost.wallMs;
    state.counters["frame_cpu_ms"] = cost.cpuMs;
}

void BM_LevelFrameAgainstPack1(benchmark::State& state) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display");
        return;
    }
    constexpr size_t kScenesCount = std::size(kScenes);
    const int rounds = static_cast<int>(state.range(0));
    const fs::path dir = tempDir("tovrel-frame");
    std::vector<std::vector<double>> wall(kScenesCount), cpu(kScenesCount), wallRatio(kScenesCount),
        cpuRatio(kScenesCount);
    bool failed = false;
    for (auto _ : state) {
        for (int round = 0; round < rounds && !failed; ++round) {
            std::vector<FrameCost> costs(kScenesCount);
            for (size_t k = 0; k < kScenesCount && !failed; ++k) {
                const size_t i = (k + static_cast<size_t>(round)) % kScenesCount;
                costs[i] = measureFrameCost(dir, kScenes[i]);
                failed = costs[i].wallMs < 0;
            }
            if (failed) break;
            for (size_t i = 0; i < kScenesCount; ++i) {
                wall[i].push_back(costs[i].wallMs);
                cpu[i].push_back(costs[i].cpuMs);
                wallRatio[i].push_back(costs[i].wallMs / costs[0].wallMs);
                cpuRatio[i].push_back(costs[i].cpuMs / costs[0].cpuMs);
            }
        }
    }
    fs::remove_all(dir);
    if (failed) {
        state.SkipWithError("the game did not run (is there a display?)");
        return;
    }
    double worstWall = 0, worstCpu = 0;
    for (size_t i = 0; i < kScenesCount; ++i) {
        const std::string name = kScenes[i];
        state.counters[name + "_ms"] = median(wall[i]);
        state.counters[name + "_cpu_ms"] = median(cpu[i]);
        if (i == 0) continue;
        state.counters[name + "_ratio"] = median(wallRatio[i]);
        state.counters[name + "_cpu_ratio"] = median(cpuRatio[i]);
        worstWall = std::max(worstWall, median(wallRatio[i]));
        worstCpu = std::max(worstCpu, median(cpuRatio[i]));
    }
    state.counters["worst_ratio"] = worstWall;
    state.counters["worst_cpu_ratio"] = worstCpu;
}

const bool registered = [] {
    for (const char* s : kScenes) {
        benchmark::RegisterBenchmark((std::string("BM_LevelLoad/") + s).c_str(), BM_LevelLoad, std::string(s))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("BM_LevelSceneRead/") + s).c_str(), BM_LevelSceneRead, std::string(s))
            ->Unit(benchmark::kMicrosecond);
    }
    for (const char* s : kScenes)
        benchmark::RegisterBenchmark((std::string("BM_LevelFrameWindowed/") + s).c_str(), BM_LevelFrameWindowed,
                                     std::string(s))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kSecond);
    benchmark::RegisterBenchmark("BM_LevelFrameAgainstPack1", BM_LevelFrameAgainstPack1)
        ->Arg(5)
        ->Iterations(1)
        ->Unit(benchmark::kSecond);
    return true;
}();

}  // namespace

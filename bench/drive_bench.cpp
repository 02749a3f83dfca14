// Simulated seconds per wall second while the autopilot drives pack-1 levels headless, along the
// routes the level proofs use (the bar is 1500 or more). The whole game runs frame by frame at the
// fixed 1/60 s step, with the on-screen controls; only the drive is timed, not the start-up or the
// level's load. A drive that ends in a crash, a time-out or a stuck car fails the benchmark.
//
// Each case's label is where the car body stopped, in hexadecimal floats: a change to the engine
// that leaves the physics alone leaves these bits alone too.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "app/Autopilot.h"
#include "bench/Allocations.h"
#include "bench/Bars.h"
#include "app/Game.h"
#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "data/Enums.h"
#include "screens/MenuScript.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "play/MainScript.h"
#include "play/VehicleClass.h"

namespace fs = std::filesystem;

namespace {

constexpr double kFrame = 1.0 / 60;

// The process's CPU time: the game's thread and the preference store's writer, which flushes the
// level's saves to the disk while the game drives on.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct DriveResult {
    bool parked = false;
    std::string failure;
    int frames = 0;
    double wallSeconds = 0;
    double cpuSeconds = 0;  // the process's, which a loaded machine disturbs less than the wall time
    tv::vec3 end{0};
    uint64_t driveAllocs = 0, lastAllocs = 0;  // see driveFrames
    uint64_t recordReadAllocs = 0;             // reading the saved progress record once, as stored
};

// The timed drive, kept apart so that a profiler can count this loop alone
// (valgrind --tool=callgrind --toggle-collect='*driveFrames*').
// `driveAllocs` counts the allocations of every frame but the last, where the level ends (its save and
// screen); `lastAllocs` those of that frame.
[[gnu::noinline]] Autopilot::State driveFrames(Game& game, Autopilot& pilot, int maxFrames, int& frames,
                                               uint64_t& driveAllocs, uint64_t& lastAllocs) {
    tv::World& world = game.world();
    Autopilot::State state = Autopilot::State::Driving;
    const uint64_t start = benchAllocations();
    uint64_t lastStart = start;
    while (frames < maxFrames && (state = pilot.step(world)) == Autopilot::State::Driving) {
        lastStart = benchAllocations();
        game.frame(kFrame);
        ++frames;
    }
    driveAllocs = lastStart - start;
    lastAllocs = benchAllocations() - lastStart;
    return state;
}

// One level, driven once from a cold start of the game, as the level proofs drive it.
DriveResult driveLevel(int level, const fs::path& dataDir) {
    DriveResult r;
    const fs::path routePath =
        tv::Resources::root().parent_path() / "tools/levels/routes" / ("P1_" + std::to_string(level) + ".json");
    std::ifstream file(routePath);
    const nlohmann::json j = file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
    Autopilot::Route route;
    std::string error;
    if (!file || j.is_discarded() || !Autopilot::parse(j, route, error)) {
        r.failure = "no route in " + routePath.string();
        return r;
    }
    Game game(dataDir, Game::Backends::Scripted);  // the game as the headless binary runs it
    tv::World& world = game.world();
    for (int i = 0; i < 600 && !GameState::current().session.bootstrapped; ++i) game.frame(kFrame);
    game.frame(kFrame);
    game.startLevel(1, level);
    game.frame(kFrame);

    Autopilot pilot(std::move(route), Autopilot::Controls::Fingers);
    constexpr int kMaxFrames = 120 * 60;
    const auto t0 = std::chrono::steady_clock::now();
    const double cpu0 = processCpuSeconds();
    const Autopilot::State state = driveFrames(game, pilot, kMaxFrames, r.frames, r.driveAllocs, r.lastAllocs);
    r.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    r.cpuSeconds = processCpuSeconds() - cpu0;
    pilot.releaseAll(world);
    game.frame(kFrame);
    if (VehicleClass* car = MainScript::activeCar(); car && car->carBody) r.end = car->carBody->transform().position();
    const std::string record = PreferenceGenerator::getStringValue("JSON_DATA", "");
    const uint64_t beforeRead = benchAllocations();
    benchmark::DoNotOptimize(UserDataManager::fromJsonText(record));
    r.recordReadAllocs = benchAllocations() - beforeRead;
    r.parked = state == Autopilot::State::Done && GameState::current().session.currentScreen == ScreenList::LevelUpScreen;
    if (!r.parked)
        r.failure = state == Autopilot::State::Stuck ? "the car got stuck"
                    : state == Autopilot::State::Driving ? "the level was still running after 120 s"
                                                         : "the level ended without parking (crash or time-out)";
    return r;
}

std::string hexPosition(tv::vec3 p) {
    char buf[128];
    std::snprintf(buf, sizeof buf, "end %a %a %a", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return buf;
}

// The frame a level ends in saves the record, uploads it to the cloud (signed in, as the scripted
// services are) and, when the cloud holds a copy, compares the two, which takes reading a record.
// Its floor is one read of the saved record; the bar allows as much again for the save, the upload
// and the level's end screen. Measured on level 1's drive after its first run, when the cloud holds
// the copy the run before uploaded, as it does at every level after a player's first.
double endFrameAllocs = -1, recordReadAllocs = -1;

const bool kEndFrameBar = [] {
    bench::beforePrinting([] {
        if (endFrameAllocs >= 0)
            bench::reportBar("level_end_frame_allocations", endFrameAllocs, recordReadAllocs, 2.0,
                             bench::BarKind::RatioAtMost, " allocs");
    });
    return true;
}();

void BM_DriveLevelHeadless(benchmark::State& state) {
    tv::setLogQuiet(true);
    std::string templ = (fs::temp_directory_path() / "tovrel-bench-XXXXXX").string();
    const fs::path dir = ::mkdtemp(templ.data());
    const int level = static_cast<int>(state.range(0));
    double simulated = 0, wall = 0, cpu = 0, driveAllocs = 0, drivingFrames = 0, lastAllocs = 0;
    std::vector<double> endAllocs;
    double readAllocs = 0;
    std::string label;
    for (auto _ : state) {
        std::error_code ec;
        fs::remove_all(dir / "data", ec);
        const DriveResult r = driveLevel(level, dir / "data");
        if (!r.parked) {
            state.SkipWithError(("P1_" + std::to_string(level) + ": " + r.failure).c_str());
            break;
        }
        state.SetIterationTime(r.wallSeconds);
        simulated += r.frames * kFrame;
        wall += r.wallSeconds;
        cpu += r.cpuSeconds;
        driveAllocs += static_cast<double>(r.driveAllocs);
        drivingFrames += r.frames - 1;
        lastAllocs += static_cast<double>(r.lastAllocs);
        endAllocs.push_back(static_cast<double>(r.lastAllocs));
        readAllocs = static_cast<double>(r.recordReadAllocs);
        label = hexPosition(r.end);
    }
    if (wall > 0) {
        state.counters["sim_s_per_wall_s"] = simulated / wall;
        if (cpu > 0) state.counters["sim_s_per_cpu_s"] = simulated / cpu;
        state.counters["sim_s"] = simulated / static_cast<double>(state.iterations());
        // Allocations a frame while the car drives, and in the frame the level ends.
        if (drivingFrames > 0) state.counters["allocs_per_frame"] = driveAllocs / drivingFrames;
        state.counters["allocs_end_frame"] = lastAllocs / static_cast<double>(state.iterations());
        state.counters["allocs_reading_record"] = readAllocs;
        // The runs after the first find the copy the one before uploaded, as every level after a
        // player's first does.
        if (level == 1 && endAllocs.size() > 1) {
            std::sort(endAllocs.begin() + 1, endAllocs.end());
            endFrameAllocs = endAllocs[1 + (endAllocs.size() - 1) / 2];
            recordReadAllocs = readAllocs;
        }
        state.SetLabel(label);
    }
    tv::setLogQuiet(false);
    std::error_code ec;
    fs::remove_all(dir, ec);
}
// A straight drive, a quarter turn into a bay, a reverse into a bay, and parallel parking in the street.
BENCHMARK(BM_DriveLevelHeadless)->Arg(1)->Arg(2)->Arg(10)->Arg(20)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

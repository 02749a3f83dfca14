// Simulated seconds per wall second while a car drives a level headless (the bar is 1000 or more):
// the whole game runs, frame by frame, with the gas held and the wheel turned.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "data/Constants.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "play/ButtonLongPress.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/MenuScript.h"
#include "screens/SceneLoaders.h"
#include "screens/ToastManager.h"

namespace {

// The game as the headless binary runs it (the app's own start-up lives outside the game library).
struct HeadlessRun {
    explicit HeadlessRun(const std::filesystem::path& dir) {
        reset();
        Game::registerComponents();
        tv::PreferenceStore::instance().open(dir);
        world.loadScene(0);
    }
    ~HeadlessRun() {
        world.clear();
        reset();
        tv::PreferenceStore::instance().close();
    }
    // Every piece of class-level state back to a cold start (the benchmark runs several sessions).
    static void reset() {
        GameState::reset();
        tv::Resources::clearCache();
        tv::PhysicsSystem::shutdown();
    }
    void frame(double dt) { world.frame(dt); }
    tv::World world;
};

void BM_DriveLevelHeadless(benchmark::State& state) {
    std::string templ = (std::filesystem::temp_directory_path() / "tovrel-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(templ.data());
    {
        HeadlessRun game(dir);
        constexpr double kFrame = 1.0 / 60;
        for (int i = 0; i < 600 && !MenuScript::bootstrapped; ++i) game.frame(kFrame);
        if (!VehicleManager::vehicleList) VehicleManager::registerCars();
        MenuScript::currentPack = 1;
        MenuScript::currentLevelNumber = 2;
        MenuScript::nextLevelNumber = 3;
        tv::World& w = game.world;
        w.loadScene("P1_2");
        MenuScript* ms = MenuScript::instance();
        w.subscribeSceneLoaded("MenuScript.sceneLoaded", [ms](const std::string& s) { ms->sceneLoaded(s); });
        for (int i = 0; i < 60; ++i) game.frame(kFrame);
        if (MenuScript::gasPedal) MenuScript::gasPedal->press();
        if (VehicleClass* car = MainScript::activeCar(); car && car->StrWheel) car->StrWheel->keyboardSteer = 1;
        int64_t frames = 0;
        for (auto _ : state) {
            game.frame(kFrame);
            ++frames;
        }
        state.counters["sim_s_per_wall_s"] = benchmark::Counter(static_cast<double>(frames) / 60, benchmark::Counter::kIsRate);
    }
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_DriveLevelHeadless)->Unit(benchmark::kMicrosecond);

}  // namespace

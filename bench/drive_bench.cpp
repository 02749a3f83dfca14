// Simulated seconds per wall second while a car drives a level headless (the bar is 1000 or more):
// the whole game runs, frame by frame, with the gas held and the wheel turned.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "app/Game.h"
#include "platform/World.h"
#include "play/ButtonLongPress.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/MenuScript.h"

namespace {

void BM_DriveLevelHeadless(benchmark::State& state) {
    std::string templ = (std::filesystem::temp_directory_path() / "tovrel-bench-XXXXXX").string();
    const std::filesystem::path dir = ::mkdtemp(templ.data());
    {
        Game game(dir, Game::Backends::Scripted);  // the game as the headless binary runs it
        constexpr double kFrame = 1.0 / 60;
        for (int i = 0; i < 600 && !MenuScript::bootstrapped; ++i) game.frame(kFrame);
        if (!VehicleManager::vehicleList) VehicleManager::registerCars();
        MenuScript::currentPack = 1;
        MenuScript::currentLevelNumber = 2;
        MenuScript::nextLevelNumber = 3;
        tv::World& w = game.world();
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

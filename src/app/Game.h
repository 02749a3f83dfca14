#pragma once
// One run of the game in a process: the game's state, the world it is handed
// to, the preference store in the player's data directory, every registered
// component type, and the start-up scene. Destroying a Game ends it as a killed
// process would (no saving, no hooks) and drops its state, so that a new Game
// starts cold, as a new process would.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "app/ShowMeDriver.h"
#include "data/GameState.h"
#include "platform/World.h"
#include "platform/services/Services.h"

class Game {
public:
    // Which service backends the game talks to: the desktop's, or the scripted
    // ones of the automation mode (and of the tests that play the game).
    enum class Backends { Desktop, Scripted };
    // Who plays the rewarded videos: the chosen backends' own (the desktop's is the
    // game's tip reel), the tip reel whatever the backends (a script in a window),
    // or nobody (no video is ever ready).
    enum class Videos { Backends, TipReel, None };
    // Whether every call of the services, the sounds and the operating system is written to the call
    // log: the automation reads it (`expect called`); a player's run keeps none.
    enum class Calls { Unlogged, Logged };

    // `randomSeed` seeds the world's random numbers (the automation's `set seed`); without one they start
    // as the world's own. `machine` is the device the game runs on (a window run reads it from the
    // window's GPU; the automation's `set` may change it for a script).
    explicit Game(const std::filesystem::path& dataDir, Backends backends = Backends::Desktop,
                  Videos videos = Videos::Backends, std::optional<uint32_t> randomSeed = std::nullopt,
                  Calls calls = Calls::Unlogged, const tv::DeviceInfo& machine = {});
    ~Game();
    tv::World& world() { return *world_; }
    // Runs one frame of dt seconds.
    void frame(double dt);
    // What a level button does: chooses the pack and level, shows the loading screen and loads the level's
    // scene, which seats the car when it arrives (for the automation and the benchmarks).
    void startLevel(int pack, int level);

    // Registers the component types of the engine and of the game (once per process is enough).
    static void registerComponents();
    // Has every level built in the world dressed with its place round its course (play/SetDressing.h).
    static void dressLevels(tv::World& world);

private:
    // The engine's own leftovers of an earlier run: the resource cache and the physics system.
    static void resetEngine();
    // The one place the backends are chosen.
    static tv::Services makeServices(Backends backends, const std::filesystem::path& dataDir, Videos videos,
                                     Calls calls, const tv::DeviceInfo& machine);
    tv::Services services_;
    bool pumpServices_ = false;  // the desktop's games service answers once a frame; the scripted one needs no pump
    GameState state_;  // before the world: the world's objects may reach it as they end
    std::unique_ptr<tv::World> world_;
    ShowMeDriver showMeDriver_;  // after the world: a drive in progress ends before the world does
};

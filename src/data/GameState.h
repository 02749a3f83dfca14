#pragma once
// GameState: everything the running game keeps between frames, in one value.
//
// The Game owns it and hands it to the world it runs when it makes that world;
// code running in the world reaches it as `GameState::current()` (or
// `GameState::of(world)`) and names the part it needs
// (`GameState::current().session.currentScreen`, `...records.SaveMGR`). A new
// Game (the automation's `restart`) makes a new value, so nothing is reset by
// hand: every member has its start value here.
//
// The engine keeps the scene graph, the clock and the timed calls in its
// World; the value holds only handles into it. Objects of the game's higher
// layers are held through shared pointers (their types are incomplete here;
// a shared pointer destroys them with the deleter made where they were made).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/DesktopPrefs.h"
#include "data/Enums.h"
#include "platform/Math.h"
#include "platform/World.h"

namespace tv {
class World;
class GameObject;
class AudioSource;
class Component;
class EventSystem;
struct AudioClip;
struct Sprite;
}  // namespace tv

class UserDataManager;

// Which pack and level are played, which screen is in front, the settings
// mirrored from the progress record and the header totals.
struct Session {
    // navigation and level selection
    int currentScreen = 0;  // a ScreenList value
    int currentPack = 0;
    int currentLevelNumber = 0;
    std::string currentLevel;
    int nextLevelNumber = 0;
    std::string nextLevel;
    bool isPlayingDailyChallenge = false;
    bool showLevelSelectCanvasOnLoad = false;
    // level-play coordination
    bool vehicleChanging = false;
    int currentCameraMode = 0;  // a CameraModes value
    // settings mirrored from the record
    int drivingStyle = 0;
    int drivingType = 0;
    int graphicsMode = 0;
    bool isSoundEnabled = false;
    bool isMusicEnabled = false;
    // header totals
    int StarCount = 0;
    int CoinCount = 0;
    // whether the start-up bootstrap has run
    bool bootstrapped = false;
};

// The progress record and what reads into it.
struct Records {
    std::unique_ptr<UserDataManager> SaveMGR;
    // The seconds of the level being played, added to the record's play time on every save.
    std::function<int()> levelSecondsSource = [] { return 0; };
    // What the game reports once the player signs in: the achievements the record already earns and the star
    // total (installed by the menus; nothing before them).
    std::function<void()> signedInReport = [] {};
};

// The long-lived objects the bootstrap creates, and the sounds.
struct ObjectHandles {
    tv::GameObject* MenuCam = nullptr;
    tv::GameObject* MainCamera = nullptr;
    tv::GameObject* MainScriptOBJ = nullptr;
    tv::GameObject* PlayerCar = nullptr;
    tv::EventSystem* eventSystem = nullptr;
    tv::GameObject* steeringWheel = nullptr;
    tv::AudioSource* SoundEffectsSource = nullptr;
    const tv::AudioClip* SoundClip = nullptr;
    // The MenuCam the start-up loader created.
    tv::GameObject* loaderMenuCam = nullptr;
};

// Every screen and the screen registry (the widgets are kept by the screens that use them).
struct ScreenHandles {
    tv::GameObject* MainMenuCanvas = nullptr;
    tv::GameObject* SettingsCanvas = nullptr;
    tv::GameObject* PackSelectCanvas = nullptr;
    tv::GameObject* LevelSelectCanvas = nullptr;
    tv::GameObject* GameOverCanvas = nullptr;
    tv::GameObject* PausedCanvas = nullptr;
    tv::GameObject* GameCanvas = nullptr;
    tv::GameObject* LevelUpCanvas = nullptr;
    tv::GameObject* LoadingCanvas = nullptr;
    tv::GameObject* SwipeTutorialCanvas = nullptr;
    tv::GameObject* CreditsCanvas = nullptr;
    tv::GameObject* ToastCanvas = nullptr;
    tv::GameObject* ExitGameCanvas = nullptr;
    tv::GameObject* SavedGameLoadingCanvas = nullptr;
    tv::GameObject* RateItCanvas = nullptr;
    tv::GameObject* DailyChallengeCanvas = nullptr;

    // The screen registry: null until the first screen is registered.
    std::unique_ptr<std::vector<tv::GameObject*>> canvasStore;
    std::vector<tv::GameObject*>* canvasList = nullptr;
};

// The level controller's class-level state and the vehicle registry.
struct LevelState {
    tv::GameObject* playerCar = nullptr;
    tv::vec3 SEDANstartPos{0.0f};
    tv::vec3 SUVstartPos{0.0f};
    tv::vec3 SportStartPos{0.0f};
    tv::quat startRot = tv::angleAxis(90.0f, tv::vec3(0, 1, 0));
    tv::vec3 camStartPos{0.0f};
    tv::vec3 camEndPos{0.0f};
    float camDragDist = 0;
    float fraction = 0;
    bool canBlockDrag = false;
    tv::vec3 savedVelocity{0.0f};
    int currentLvlRetryCnt = 0;
    double levelStartTime = 0;
    int totalLevelStartSeconds = 0;
    int currLvlStar = 1;
    // the vehicle registry: the active car's index and one object per car
    int currActiveVehicle = 0;
    std::unique_ptr<std::vector<tv::GameObject*>> vehicleList;
    int undrivableToldFor = -2;  // the car last reported as one that cannot be driven (told once a car)
};

// The two game numbers that change while the game runs.
struct Tuning {
    int noOfCars = 0;  // car templates under "Objects/Cars", counted at start-up
    int INTERVAL_NOTIFICATION_IN_MINUTES = 1440;  // doubled in memory by the reminder scheduler
};

// How often and when the rate prompt was shown, mirrored from the record (which keeps what outlives a run).
struct RateItState {
    int rateItCountval = 0;
    double rateItShownTime = 0;
};

struct GameState {
    Session session;
    Records records;
    ObjectHandles objects;
    ScreenHandles screens;
    LevelState level;
    Tuning constants;
    RateItState rateIt;
    DesktopPrefs desktopPrefs;  // read from the preference store as the menus start

    // Made and ended where the record's type is whole.
    GameState();
    ~GameState();
    GameState(const GameState&) = delete;
    GameState& operator=(const GameState&) = delete;
    GameState(GameState&&) noexcept;
    GameState& operator=(GameState&&) noexcept;

    // The state of the game that runs in `world`: the one its owner (the Game) handed to
    // that world. Asking a world no state was handed to is a fault of the caller and throws
    // std::logic_error.
    // Both are asked all through every frame, so they are kept inline.
    static GameState& of(tv::World& world) {
        GameState* state = world.registry<Handed>().state;
        if (!state) refuse("no game state was handed to this world");
        return *state;
    }
    // The state of the game running now: the state of the current world.
    static GameState& current() {
        if (!tv::World::hasCurrent()) refuse("no world runs, so no game state");
        return of(tv::World::current());
    }
    // Hands `state` to `world`: code running in that world reaches it as of(world) and
    // current(). The owner keeps `state` alive as long as the world.
    static void handTo(tv::World& world, GameState& state);

private:
    // What a world knows of the game state it runs: the owner's value, once handed over.
    struct Handed {
        GameState* state = nullptr;
    };
    [[noreturn]] static void refuse(const char* why);  // throws std::logic_error
};

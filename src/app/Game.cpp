/*
 * Builds one running game out of process-wide parts (resource cache, physics, component registry,
 * services, preference store) and a world of its own, then takes them down again. The constructor
 * sets these up in a fixed order and queues the start-up scene; after that the caller drives
 * everything through `frame`, which steps the world. `startLevel` jumps to a level from any screen
 * by rewriting the shared session state and queuing the level's scene. Because the services and
 * the store are installed globally, only one game should be alive at a time.
 */
#include "app/Game.h"

#include "app/ShowMeDriver.h"
#include "challenges/DailyChallengeScreenManager.h"

#include "data/Constants.h"
#include "garage/VehicleScreenScript.h"
#include "platform/CallLog.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/desktop/DesktopServices.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/services/LoggedServices.h"
#include "play/ButtonLongPress.h"
#include "play/FailureFeedback.h"
#include "play/BayPointer.h"
#include "play/BayView.h"
#include "play/LevelHud.h"
#include "play/MainScript.h"
#include "play/MovingObstacle.h"
#include "play/ParkingBayArea.h"
#include "play/ParkingCameras.h"
#include "play/BodyLean.h"
#include "play/ParkingSensors.h"
#include "play/SetDressing.h"
#include "play/ShowMe.h"
#include "play/SteeringWheel.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/DesktopSettings.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/MenuScript.h"
#include "screens/SceneLoaders.h"
#include "screens/ToastManager.h"
#include "services/AnalyticsToggle.h"
#include "services/GamesServiceScreens.h"
#include "services/RateItScript.h"
#include "services/TipReel.h"
#include "services/NotificationManager.h"

// Must run before the first scene is queued, so that each scene load reaches the handler. The
// handler holds the world by reference.
void Game::dressLevels(tv::World& world) {
    world.subscribeSceneLoaded("SetDressing", [&world](const std::string& s) { dressing::dress(world, s); });
}

void Game::registerComponents() {
    tv::registerPlatformComponents();
    tv::ComponentRegistry::add<MenuScript>();
    tv::ComponentRegistry::add<ToastManager>();
    tv::ComponentRegistry::add<FirstSceneLoader>();
    tv::ComponentRegistry::add<ScriptLoader>();
    tv::ComponentRegistry::add<LevelUpAnimManager>();
    tv::registerPhysicsComponents();
    tv::ComponentRegistry::add<MainScript>();
    tv::ComponentRegistry::add<CarContactRelay>();
    tv::ComponentRegistry::add<ParkingBayArea>();
    tv::ComponentRegistry::add<MovingObstacle>();
    tv::ComponentRegistry::add<LevelHud>();
    tv::ComponentRegistry::add<BayPointer>();
    tv::ComponentRegistry::add<BayView>();
    tv::ComponentRegistry::add<ParkingCameras>();
    tv::ComponentRegistry::add<ParkingSensors>();
    tv::ComponentRegistry::add<BodyLean>();
    tv::ComponentRegistry::add<ShowMeOffer>();
    tv::ComponentRegistry::add<DesktopSettings>();
    tv::ComponentRegistry::add<VolumeSlider>();
    tv::ComponentRegistry::add<KeyBindingButton>();
    tv::ComponentRegistry::add<SoundIcon>();
    tv::ComponentRegistry::add<SteeringWheel>();
    tv::ComponentRegistry::add<DebugInfo>();
    tv::ComponentRegistry::add<ButtonLongPress>();
    tv::ComponentRegistry::add<RateItScript>();
    tv::ComponentRegistry::add<AchievementsScreen>();
    tv::ComponentRegistry::add<LeaderboardScreen>();
    tv::ComponentRegistry::add<SignInDialog>();
    tv::ComponentRegistry::add<CloudConflictDialog>();
    tv::ComponentRegistry::add<AnalyticsToggle>();
    tv::ComponentRegistry::add<DailyChallengeScreenManager>();
    tv::ComponentRegistry::add<NotificationManager>();
    tv::ComponentRegistry::add<VehicleScreenScript>();
    tv::ComponentRegistry::add<TipReel>();
}

// Runs at both ends of a game's life: a new game starts without resources or physics left by an
// earlier one, and an ending game calls it only after its world is gone.
void Game::resetEngine() {
    tv::Resources::clearCache();
    tv::PhysicsSystem::shutdown();
}

// Runs in the constructor's initialiser list, before any of its body. `Videos::Backends` with
// scripted backends keeps the video service those came with; with desktop ones it gives the tip
// reel.
tv::Services Game::makeServices(Backends backends, const std::filesystem::path& dataDir, Videos videos,
                                Calls calls, const tv::DeviceInfo& machine) {
    tv::Services s;
    if (backends == Backends::Scripted) {
        s = tv::makeScriptedServices(machine);
    } else {
        tv::desktop::DesktopServicesOptions o;
        o.dataDir = dataDir;
        o.machine = machine;
        const std::filesystem::path icon = tv::Resources::root() / "Images" / "icon.png";
        std::error_code ec;
        // The error-code overloads keep a file system error from throwing: the icon is then just
        // left out.
        if (std::filesystem::exists(icon, ec)) o.notificationIcon = std::filesystem::absolute(icon, ec).string();
        s = tv::desktop::makeDesktopServices(o);
    }
    // A desktop has no ad network: its rewarded videos are the game's own tip reel.
    if (videos == Videos::TipReel || (videos == Videos::Backends && backends == Backends::Desktop))
        s.video = std::make_unique<TipReelVideo>(true);
    else if (videos == Videos::None)
        s.video = std::make_unique<TipReelVideo>(false);
    // Wrapping comes last, so that the video service chosen above is logged too.
    if (calls == Calls::Logged) return tv::logCalls(std::move(s));
    return s;
}

void Game::startLevel(int pack, int level) {
    // What a level button does, from wherever the player is. A level in front (running, crashed, paused
    // or complete) is left first, as its menu button leaves it, so that nothing of it runs on under the
    // next one; every screen in front goes, not only the home menu.
    MainScript* controller =
        GameState::current().objects.MainScriptOBJ ? GameState::current().objects.MainScriptOBJ->getComponent<MainScript>() : nullptr;
    // Only an enabled controller means a level is in front. It is disabled at the end of this
    // block, so a second call before the next level starts skips it.
    if (controller && controller->enabled()) {
        FailureFeedback::clear();
        controller->cancelInvoke();
        // Done before the cars are hidden: a camera still hanging under one would be switched off
        // with it.
        if (GameState::current().objects.MainCamera) GameState::current().objects.MainCamera->setParent(nullptr, true);
        VehicleManager::hideAllVehicle();
        if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(false);
        controller->setEnabled(false);
        MainScript::resetLevelTime();
    }
    // A next-level handler still waiting for a scene would otherwise fire on the one queued below.
    world_->unsubscribeSceneLoaded("MenuScript.loadNextLevel");
    GameState::current().session.isPlayingDailyChallenge = false;
    CanvasManager::hideAllCanvas();
    GameState::current().session.currentPack = pack;
    GameState::current().session.currentLevelNumber = level;
    GameState::current().session.currentLevel = std::to_string(level);
    // For level 7 the session holds 7, the text "7" and 8 as the next. No check is made here that
    // the pack or the level exists.
    GameState::current().session.nextLevelNumber = level + 1;
    GameState::current().session.currentScreen = ScreenList::LoadingScreen;
    CanvasManager::showCanvas(canvasList::LoadingCanvas);
    world_->loadScene(Constants::levelSceneName(pack, level));
    // Subscribing after `loadScene` is in time, since the load itself waits for the end of a
    // frame.
    if (MenuScript* ms = MenuScript::instance())
        world_->subscribeSceneLoaded("MenuScript.sceneLoaded", [ms](const std::string& s) { ms->sceneLoaded(s); });
}

// `dt` is in seconds and may be 0: such a frame still loads a queued scene or starts its objects.
// The driver goes first, so that the world sees its input in this same frame.
void Game::frame(double dt) {
    showMeDriver_.drive(*world_);  // the game showing a level solved drives it like a player
    world_->frame(dt);
    if (pumpServices_) tv::desktop::pumpDesktopServices(services_);
}

// `pumpServices_` is worked out from `services_`, so `services_` must stay declared before it in
// the class.
Game::Game(const std::filesystem::path& dataDir, Backends backends, Videos videos, std::optional<uint32_t> randomSeed,
           Calls calls, const tv::DeviceInfo& machine)
    : services_(makeServices(backends, dataDir, videos, calls, machine)),
      pumpServices_(tv::desktop::desktopGames(services_) != nullptr) {
    resetEngine();
    if (calls == Calls::Logged) tv::CallLog::setRecording(true);
    // The global pointer refers to this object's own member, so the game must stay where it was
    // built until the destructor clears it.
    tv::installServices(&services_);
    registerComponents();
    tv::PreferenceStore::instance().open(dataDir);
    // A frame never waits for the disk: the store's writer thread flushes each change.
    tv::PreferenceStore::instance().setWriteBehind(true);
    world_ = std::make_unique<tv::World>();
    // Each level's place round its course, as its scene is built (before the car is seated in it).
    dressLevels(*world_);
    // The state is handed over before any scene is queued, so objects find it from their first
    // frame.
    GameState::handTo(*world_, state_);
    // Seeding before the first scene makes the world's random draws repeatable from the start.
    if (randomSeed) world_->random().seed(*randomSeed);
    world_->loadScene(0);  // the start-up scene, at the end of the first frame
}

// Takes things down in dependency order: the world first, as its objects may still use the state,
// the services and the store while they go.
Game::~Game() {
    world_.reset();
    // What the state holds goes while the services and the preference store are still there.
    state_ = GameState{};
    resetEngine();
    tv::PreferenceStore::instance().close();  // after the last write
    // The store outlives this game, so its mode is put back for whoever opens it next.
    tv::PreferenceStore::instance().setWriteBehind(false);
    tv::installServices(nullptr);
}

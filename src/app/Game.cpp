#include "app/Game.h"

#include "data/Constants.h"
#include "data/MenuScript.h"
#include "platform/Conditions.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "play/ButtonLongPress.h"
#include "play/LevelHud.h"
#include "play/MainScript.h"
#include "play/ParkingBayArea.h"
#include "play/SteeringWheel.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/SceneLoaders.h"
#include "screens/ToastManager.h"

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
    tv::ComponentRegistry::add<LevelHud>();
    tv::ComponentRegistry::add<SteeringWheel>();
    tv::ComponentRegistry::add<DebugInfo>();
    tv::ComponentRegistry::add<ButtonLongPress>();
}

void Game::resetState() {
    MenuScript::resetStatics();
    CanvasManager::reset();
    Constants::resetForTests();
    ToastManager::ToastText = nullptr;
    ScriptLoader::MenuCam = nullptr;
    LevelUpAnimManager::resetStatics();
    tv::Os::reset();
    tv::Resources::clearCache();
    MainScript::resetStatics();
    VehicleManager::reset();
    tv::PhysicsSystem::shutdown();
}

Game::Game(const std::filesystem::path& dataDir) {
    resetState();
    registerComponents();
    tv::PreferenceStore::instance().open(dataDir);
    world_ = std::make_unique<tv::World>();
    if (auto seed = tv::Conditions::get().randomSeed) world_->random().seed(*seed);
    world_->loadScene(0);  // the start-up scene, at the end of the first frame
}

Game::~Game() {
    world_.reset();
    resetState();
    tv::PreferenceStore::instance().close();
}

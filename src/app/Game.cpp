#include "app/Game.h"

#include "data/Constants.h"
#include "data/MenuScript.h"
#include "platform/Conditions.h"
#include "platform/Log.h"
#include "platform/Os.h"
#include "platform/Platform.h"
#include "platform/PreferenceStore.h"
#include "platform/Resources.h"
#include "screens/CanvasManager.h"
#include "screens/SceneLoaders.h"
#include "screens/ToastManager.h"

void Game::registerComponents() {
    tv::registerPlatformComponents();
    tv::ComponentRegistry::add<MenuScript>();
    tv::ComponentRegistry::add<ToastManager>();
    tv::ComponentRegistry::add<FirstSceneLoader>();
    tv::ComponentRegistry::add<ScriptLoader>();
}

void Game::resetState() {
    MenuScript::resetStatics();
    CanvasManager::reset();
    Constants::resetForTests();
    ToastManager::ToastText = nullptr;
    ScriptLoader::MenuCam = nullptr;
    tv::Os::reset();
    tv::Resources::clearCache();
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

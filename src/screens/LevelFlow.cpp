// The two scene-loaded handlers that seat the chosen car when a level scene
// arrives: sceneLoaded (a level entered from the menus) and loadNextLevel
// (the next level or a skip); and the screens as the level controller asks
// for them (LevelScreens).
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/LevelOutcome.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/MenuScript.h"
#include "screens/MenuWidgets.h"

namespace {
// Selects the record's car, makes it PlayerCar and lowers its centre of mass to its origin.
void seatSelectedCar() {
    VehicleManager::setActiveVehicle(
        VehicleManager::seatableVehicle(GameState::current().records.SaveMGR ? GameState::current().records.SaveMGR->currCarID - 1 : 0));
    GameState::current().objects.PlayerCar = VehicleManager::getActiveVehicle();
    if (VehicleClass* car = MainScript::activeCar(); car && car->carBody && GameState::current().objects.PlayerCar) {
        const tv::vec3 c = car->carBody->centerOfMass();
        car->carBody->setCenterOfMass({c.x, 0, c.z});
    }
}
}  // namespace

void MenuScript::sceneLoaded(const std::string& scename) {
    if (scename == "HomeScreen" || scename == "LoadingScreen") return;
    CanvasManager::hideCanvas(canvasList::LoadingCanvas);
    CanvasManager::showCanvas(canvasList::GameCanvas);
    CanvasManager::hideCanvas(canvasList::GameOverCanvas);
    CanvasManager::hideCanvas(canvasList::PausedCanvas);
    GameState::current().session.currentScreen = ScreenList::GameScreen;
    GameState::current().session.vehicleChanging = true;
    seatSelectedCar();
    if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(true);
    GameState::current().session.vehicleChanging = false;
    if (GameState::current().objects.MainScriptOBJ)
        if (auto* m = GameState::current().objects.MainScriptOBJ->getComponent<MainScript>()) m->setEnabled(true);
    if (GameState::current().objects.PlayerCar)
        if (auto* sw = GameState::current().objects.PlayerCar->getComponent<SteeringWheel>()) sw->setEnabled(true);
    MainScript::resetLevelTime();
    VehicleClass* car = MainScript::activeCar();
    const int rating = car ? car->getVehicleStars() : 0;
    const tv::Sprite* colour = tv::Resources::loadSprite(menu::kStarColor);
    const tv::Sprite* lockedStar = tv::Resources::loadSprite(menu::kStarLocked);
    const int locked = outcome::lockedStars(rating);
    const std::array<tv::Image*, 3> stars = MainScript::gameScreenStars();
    if (stars[0]) stars[0]->setSprite(locked >= 1 ? lockedStar : colour);
    if (stars[1]) stars[1]->setSprite(locked >= 2 ? lockedStar : colour);
    if (stars[2]) stars[2]->setSprite(colour);
    tv::World::current().unsubscribeSceneLoaded("MenuScript.sceneLoaded");
}

void MenuScript::loadNextLevel(const std::string&) {
    GameState::current().session.vehicleChanging = true;
    seatSelectedCar();
    if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(true);
    if (GameState::current().objects.MainCamera && GameState::current().objects.PlayerCar) GameState::current().objects.MainCamera->setParent(GameState::current().objects.PlayerCar, true);
    GameState::current().session.vehicleChanging = false;
    GameState::current().level.levelStartTime = tv::World::current().time();
    CanvasManager::hideCanvas(canvasList::LoadingCanvas);
    tv::World::current().unsubscribeSceneLoaded("MenuScript.loadNextLevel");
}

// A level scene that cannot be loaded (missing, unreadable or broken) never leaves the player on the
// loading screen, and nothing of it counts: the level the next-level button or a skip left running
// under the loading screen is left too, and the player is back where levels are chosen (the level
// grid of the pack, or the daily challenges) with a toast. The engine's log names the file and what is
// wrong with it.
void MenuScript::levelSceneFailed(const std::string& scename) {
    const bool packLevel = scename.size() > 1 && scename[0] == 'P' && scename[1] >= '0' && scename[1] <= '9';
    const bool challenge = scename.rfind("DC_", 0) == 0;
    if (!packLevel && !challenge) return;
    tv::World& w = tv::World::current();
    w.unsubscribeSceneLoaded("MenuScript.sceneLoaded");
    w.unsubscribeSceneLoaded("MenuScript.loadNextLevel");
    MainScript* controller = GameState::current().objects.MainScriptOBJ ? GameState::current().objects.MainScriptOBJ->getComponent<MainScript>() : nullptr;
    const bool levelRunning = controller && controller->enabled();
    if (GameState::current().objects.MainCamera) GameState::current().objects.MainCamera->setParent(nullptr, true);
    VehicleManager::hideAllVehicle();
    if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(false);
    if (controller) controller->setEnabled(false);
    MainScript::resetLevelTime();
    CanvasManager::hideAllCanvas();
    if (levelRunning) w.loadScene("HomeScreen");
    if (GameState::current().session.isPlayingDailyChallenge) {
        CanvasManager::showCanvas(canvasList::DailyChallengeCanvas);
        GameState::current().session.currentScreen = ScreenList::DailyChallengeScreen;
    } else {
        fillLevelGrid();
        CanvasManager::showCanvas(canvasList::LevelSelectCanvas);
        GameState::current().session.currentScreen = ScreenList::LevelSelectScreen;
    }
    tv::logError("level " + scename + " could not be loaded; back to the " +
                 (GameState::current().session.isPlayingDailyChallenge ? "daily challenges" : "level grid"));
    showToast("This level could not be loaded");
}

// The level controller leaves a level for the grid by showing it: the grid is filled anew, since the
// level just played may have changed it.
void MenuScript::showCanvas(int canvas) {
    if (canvas == canvasList::LevelSelectCanvas) fillLevelGrid();
    CanvasManager::showCanvas(canvas);
}
void MenuScript::hideCanvas(int canvas) { CanvasManager::hideCanvas(canvas); }
bool MenuScript::isCanvasActive(int canvas) const { return CanvasManager::isCanvasActive(canvas); }
bool MenuScript::levelCompleteCounting() const {
    const auto* screen = GameState::current().screens.LevelUpCanvas ? GameState::current().screens.LevelUpCanvas->getComponent<LevelUpAnimManager>() : nullptr;
    return screen && screen->isAnimPlaying;
}
const tv::Sprite* MenuScript::headlightSprite(bool reverse) const {
    return reverse ? Headlight_Reverse : Headlight_Forward;
}
void MenuScript::changeCamera() { callMethod("onCameraChange"); }
int MenuScript::coinCount() const { return getCoinCollected(); }
void MenuScript::coinsChanged() { showCoins(); }
void MenuScript::headersChanged() { refreshHeaders(); }

void MenuScript::packCompleted(int pack) {
    const size_t i = static_cast<size_t>(pack - 1);
    if (i < PackObject.size() && PackObject[i])
        if (auto* b = PackObject[i]->getComponent<tv::Button>()) b->interactable = true;
    if (i < PackTextObject.size() && PackTextObject[i]) {
        PackTextObject[i]->fontSize = 34;
        PackTextObject[i]->text = "28/28";
    }
}
void MenuScript::saveProgress() { saveDataToCloud(); }
void MenuScript::nextLevelLoaded(const std::string& scene) { loadNextLevel(scene); }

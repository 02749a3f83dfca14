// The two scene-loaded handlers that seat the chosen car when a level scene
// arrives: sceneLoaded (a level entered from the menus) and loadNextLevel
// (the next level or a skip); and the screens as the level controller asks
// for them (LevelScreens).
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/Widgets.h"
#include "play/MainScript.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"
#include "screens/MenuScript.h"

namespace {
// Selects the record's car, makes it PlayerCar and lowers its centre of mass to its origin.
void seatSelectedCar() {
    VehicleManager::setActiveVehicle(MenuScript::SaveMGR ? MenuScript::SaveMGR->currCarID - 1 : 0);
    MenuScript::PlayerCar = VehicleManager::getActiveVehicle();
    if (VehicleClass* car = MainScript::activeCar(); car && car->carBody && MenuScript::PlayerCar) {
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
    currentScreen = ScreenList::GameScreen;
    vehicleChanging = true;
    seatSelectedCar();
    if (PlayerCar) PlayerCar->setActive(true);
    vehicleChanging = false;
    if (MainScriptOBJ)
        if (auto* m = MainScriptOBJ->getComponent<MainScript>()) m->setEnabled(true);
    if (PlayerCar)
        if (auto* sw = PlayerCar->getComponent<SteeringWheel>()) sw->setEnabled(true);
    MainScript::resetLevelTime();
    VehicleClass* car = MainScript::activeCar();
    const int rating = car ? car->getVehicleStars() : 0;
    const tv::Sprite* s1 = star_Color;
    const tv::Sprite* s2 = star_Color;
    lockedStarCount = 0;
    if (rating == 2) {
        s1 = star_Locked;
        lockedStarCount = 1;
    } else if (rating == 1) {
        s1 = s2 = star_Locked;
        lockedStarCount = 2;
    }
    if (Star1_Game) Star1_Game->setSprite(s1);
    if (Star2_Game) Star2_Game->setSprite(s2);
    if (Star3_Game) Star3_Game->setSprite(star_Color);
    tv::World::current().unsubscribeSceneLoaded("MenuScript.sceneLoaded");
}

void MenuScript::loadNextLevel(const std::string&) {
    vehicleChanging = true;
    seatSelectedCar();
    if (PlayerCar) PlayerCar->setActive(true);
    if (MainCamera && PlayerCar) MainCamera->setParent(PlayerCar, true);
    vehicleChanging = false;
    MainScript::levelStartTime = tv::World::current().time();
    CanvasManager::hideCanvas(canvasList::LoadingCanvas);
    tv::World::current().unsubscribeSceneLoaded("MenuScript.loadNextLevel");
}

void MenuScript::showCanvas(int canvas) { CanvasManager::showCanvas(canvas); }
void MenuScript::hideCanvas(int canvas) { CanvasManager::hideCanvas(canvas); }
bool MenuScript::isCanvasActive(int canvas) const { return CanvasManager::isCanvasActive(canvas); }
bool MenuScript::levelCompleteCounting() const { return LevelUpAnimManager::isAnimPlaying; }
const tv::Sprite* MenuScript::headlightSprite(bool reverse) const {
    return reverse ? Headlight_Reverse : Headlight_Forward;
}
void MenuScript::changeCamera() { callMethod("onCameraChange"); }
int MenuScript::coinCount() const { return getCoinCollected(); }
void MenuScript::saveProgress() { saveDataToCloud(); }
void MenuScript::nextLevelLoaded(const std::string& scene) { loadNextLevel(scene); }

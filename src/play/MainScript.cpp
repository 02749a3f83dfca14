// The level controller's driving half: activation and reset of the car, the
// first set-up, the physics step (pedals, gear, steering, wheel spin), the
// per-frame work (back key, camera orbit, clock), pause, resume and leaving.
#include "play/MainScript.h"

#include <cmath>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuScript.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Os.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "play/ButtonLongPress.h"
#include "play/KeyBindings.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "screens/CanvasManager.h"
#include "screens/LevelUpAnimManager.h"

using tv::vec3;

namespace {
MainScript* g_instance = nullptr;
}

tv::GameObject* MainScript::playerCar = nullptr;
vec3 MainScript::SEDANstartPos{0.0f};
vec3 MainScript::SUVstartPos{0.0f};
vec3 MainScript::SportStartPos{0.0f};
tv::quat MainScript::startRot = tv::angleAxis(90.0f, vec3(0, 1, 0));
vec3 MainScript::camStartPos{0.0f};
vec3 MainScript::camEndPos{0.0f};
tv::GameObject* MainScript::gasPedal = nullptr;
tv::GameObject* MainScript::brakePedal = nullptr;
tv::GameObject* MainScript::gearBox = nullptr;
tv::Image* MainScript::gearBoxImg = nullptr;
const tv::Sprite* MainScript::fw_gearBoxSprite = nullptr;
const tv::Sprite* MainScript::rv_gearBoxSprite = nullptr;
int MainScript::currentgear = currentgear::Forward;
float MainScript::camDragDist = 0;
float MainScript::fraction = 0;
bool MainScript::canBlockDrag = false;
vec3 MainScript::savedVelocity{0.0f};
int MainScript::currentLvlRetryCnt = 0;
double MainScript::levelStartTime = 0;
int MainScript::totalLevelStartSeconds = 0;
int MainScript::currLvlStar = 1;

void MainScript::resetStatics() {
    playerCar = nullptr;
    SEDANstartPos = SUVstartPos = SportStartPos = vec3(0.0f);
    startRot = tv::angleAxis(90.0f, vec3(0, 1, 0));
    camStartPos = camEndPos = vec3(0.0f);
    gasPedal = brakePedal = gearBox = nullptr;
    gearBoxImg = nullptr;
    fw_gearBoxSprite = rv_gearBoxSprite = nullptr;
    currentgear = currentgear::Forward;
    camDragDist = 0;
    fraction = 0;
    canBlockDrag = false;
    savedVelocity = vec3(0.0f);
    currentLvlRetryCnt = 0;
    levelStartTime = 0;
    totalLevelStartSeconds = 0;
    currLvlStar = 1;
    g_instance = nullptr;
    UserDataManager::levelSecondsSource = [] { return 0; };
}

MainScript* MainScript::instance() { return g_instance; }

VehicleClass* MainScript::activeCar() {
    const int i = VehicleManager::currActiveVehicle;
    if (i < 0 || i >= static_cast<int>(MenuScript::vehicleclass.size())) return nullptr;
    return MenuScript::vehicleclass[static_cast<size_t>(i)].get();
}

MainScript::MainScript() {
    g_instance = this;
    registerMethod("retryBtn", [this] { retryBtn(); });
    registerMethod("skipThisLevel", [this] { skipThisLevel(); });
    registerMethod("proceedToNextlevel", [this] { proceedToNextlevel(); });
    registerMethod("pauseBtnEvent", [this] { pauseBtnEvent(); });
    registerMethod("resumeBtnEvent", [this] { resumeBtnEvent(); });
    registerMethod("onMenuBtnClicked", [this] { onMenuBtnClicked(); });
    registerMethod("gotoLvlSelectScreen", [this] { gotoLvlSelectScreen(); });
    registerMethod("onGearClicked", [this] { onGearClicked(); });
    registerMethod("hideSwipeTutorialCanvas", [this] { hideSwipeTutorialCanvas(); });
    // On creation: the menu controller and the save after a completed level.
    if (MenuScript::MenuCam) ms = MenuScript::MenuCam->getComponent<MenuScript>();
    saveGameAction = [] { MenuScript::saveDataToCloud(); };
    UserDataManager::levelSecondsSource = [] { return MainScript::totalLevelStartSeconds; };
}

MainScript::~MainScript() {
    if (g_instance == this) g_instance = nullptr;
}

// ---------------------------------------------------------------- activation and reset

void MainScript::seatActiveCar() {
    MenuScript::vehicleChanging = true;
    VehicleManager::setActiveVehicle(MenuScript::SaveMGR ? MenuScript::SaveMGR->currCarID - 1 : 0);
    playerCar = VehicleManager::getActiveVehicle();
    if (VehicleClass* car = activeCar(); car && car->carBody && playerCar) {
        const vec3 c = car->carBody->centerOfMass();
        car->carBody->setCenterOfMass({c.x, 0, c.z});
    }
    MenuScript::vehicleChanging = false;
}

void MainScript::onEnable() {
    if (!ms && MenuScript::MenuCam) ms = MenuScript::MenuCam->getComponent<MenuScript>();
    tv::Os::setTargetFrameRate(60);
    if (!MenuScript::isPlayingDailyChallenge && MenuScript::SaveMGR)
        currentLvlRetryCnt = MenuScript::SaveMGR->getLevelRetryCount(MenuScript::currentPack, MenuScript::currentLevelNumber);
    if (!playerCar) return;  // the first activation: the first set-up follows
    seatActiveCar();
    if (MenuScript::MainCamera && playerCar) MenuScript::MainCamera->setParent(playerCar, true);
    resetVehicle();
}

void MainScript::onDisable() {
    keyGas_ = keyBrake_ = false;
}

static vec3 startPosFor(int index) {
    if (index == 0) return MainScript::SEDANstartPos;
    if (index == 1) return MainScript::SUVstartPos;
    return MainScript::SportStartPos;
}

void MainScript::resetVehicle() {
    fraction = 0;
    if (playerCar) {
        playerCar->transform().setPosition(startPosFor(VehicleManager::currActiveVehicle));
        playerCar->transform().setRotation(startRot);
    }
    if (gearBoxImg) gearBoxImg->setSprite(fw_gearBoxSprite);
    VehicleClass* car = activeCar();
    if (!car) return;
    if (SteeringWheel* sw = car->StrWheel) {
        if (MenuScript::GameCanvas)
            if (tv::GameObject* pic = MenuScript::GameCanvas->findDescendant("SteeringWheel"))
                sw->steeringWheel = pic->getComponent<tv::Image>();
        sw->setEnabled(true);
        sw->resetWheelRect();
        sw->addListeners();
        sw->resetWheel();
        sw->Interactable = sw->canTurn = true;
    }
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel, car->backRightWheel, car->backLeftWheel})
        if (w) {
            w->setMotorTorque(0);
            w->setBrakeTorque(100);
        }
    setForwardGear();
    if (car->carBody) {
        car->carBody->setKinematic(true);
        car->carBody->setVelocity(vec3(0.0f));
    }
    MenuScript::playOneShot(MenuScript::EngineStart, 1);
}

void MainScript::resetGame() {
    CanvasManager::hideCanvas(canvasList::GameOverCanvas);
    CanvasManager::hideCanvas(canvasList::LevelUpCanvas);
    CanvasManager::hideCanvas(canvasList::PausedCanvas);
    CanvasManager::hideCanvas(canvasList::SwipeTutorialCanvas);
    MenuScript::currentScreen = ScreenList::GameScreen;
    CanvasManager::showCanvas(canvasList::GameCanvas);
    MenuScript::currentCameraMode = CameraModes::Default;
    resetVehicle();
}

void MainScript::wireEvents() {
    if (wired_) return;
    wired_ = true;
    if (ButtonLongPress* gas = MenuScript::gasPedal) {
        gas->onLongPress.push_back([this] { onGasPedalPressed(); });
        gas->onClick.push_back([this] { onGasPedalClicked(); });
        gas->onRelease.push_back([this] { onGasPedalReleased(); });
        gas->onFocusExit.push_back([this] { onGasPedalReleased(); });
        gas->onReset.push_back([this] { onGasPedalReset(); });
    }
    if (ButtonLongPress* brake = MenuScript::brakePedal) {
        brake->onLongPress.push_back([this] { onBrakePedalPressed(); });
        brake->onClick.push_back([this] { onBrakePedalClicked(); });
        brake->onRelease.push_back([this] { onBrakePedalReleased(); });
        brake->onFocusExit.push_back([this] { onBrakePedalReleased(); });
        brake->onReset.push_back([this] { onBrakePedalReset(); });
    }
    auto bind = [](tv::Button* b, std::function<void()> fn) {
        if (b) b->onClick.push_back(std::move(fn));
    };
    bind(MenuScript::gearBox, [this] { onGearClicked(); });
    bind(MenuScript::GOretryButton, [this] { retryBtn(); });
    bind(MenuScript::PausedRetryButton, [this] { retryBtn(); });
    bind(MenuScript::lvlCOretrybutton, [this] { retryBtn(); });
    bind(MenuScript::GOskipButton, [this] { skipThisLevel(); });
    bind(MenuScript::PausedResumeButton, [this] { resumeBtnEvent(); });
    bind(MenuScript::nextlevelButton, [this] { proceedToNextlevel(); });
    bind(MenuScript::GOmenuButton, [this] { onMenuBtnClicked(); });
    bind(MenuScript::PausedMenuButton, [this] { onMenuBtnClicked(); });
    bind(MenuScript::COmenuButton, [this] { onMenuBtnClicked(); });
    rewardedVideoAction = [this](int val) { confirmSkipThisLevel(val); };
}

void MainScript::start() {
    // The pedals are the game screen's hold buttons.
    if (MenuScript::GameCanvas) {
        if (!MenuScript::gasPedal)
            if (tv::GameObject* o = MenuScript::GameCanvas->findDescendant("GasPedal"))
                MenuScript::gasPedal = o->getComponent<ButtonLongPress>();
        if (!MenuScript::brakePedal)
            if (tv::GameObject* o = MenuScript::GameCanvas->findDescendant("BrakePedal"))
                MenuScript::brakePedal = o->getComponent<ButtonLongPress>();
    }
    wireEvents();
    CanvasManager::showCanvas(canvasList::GameCanvas);
    seatActiveCar();
    VehicleClass* car = activeCar();
    if (playerCar) {
        playerCar->transform().setPosition(startPosFor(VehicleManager::currActiveVehicle));
        playerCar->transform().setRotation(startRot);
        const vec3 p = playerCar->transform().localPosition();
        camStartPos = p + vec3(0, Constants::yCameraDist, 0);
        camEndPos = p + vec3(-4.5f, Constants::yCameraDist, 0);
    }
    if (car && car->carBody) car->carBody->setKinematic(false);
    lightsOn(false);
    lightSprite(ms ? ms->Headlight_Forward : nullptr);
    tv::World& w = tv::World::current();
    brakePedal = w.find("BrakePedal");
    gasPedal = w.find("GasPedal");
    gearBox = w.find("GearBox");
    gearBoxImg = gearBox ? gearBox->getComponent<tv::Image>() : nullptr;
    fw_gearBoxSprite = tv::Resources::loadSprite("Images/UI/fw_gearbox");
    rv_gearBoxSprite = tv::Resources::loadSprite("Images/UI/rv_gearbox");
    currentgear = currentgear::Forward;
    if (gearBoxImg) gearBoxImg->setSprite(fw_gearBoxSprite);
    if (car) {
        if (car->backRightWheel) car->backRightWheel->setBrakeTorque(10);
        if (car->backLeftWheel) car->backLeftWheel->setBrakeTorque(10);
    }
    if (MenuScript::MainCamera && playerCar) MenuScript::MainCamera->setParent(playerCar, true);
    MenuScript::playOneShot(MenuScript::EngineStart, 1);
    if (MenuScript::SaveMGR && MenuScript::SaveMGR->firstTimelaunch) {
        CanvasManager::showCanvas(canvasList::SwipeTutorialCanvas);
        invoke("hideSwipeTutorialCanvas", 5);
    }
}

void MainScript::hideSwipeTutorialCanvas() { CanvasManager::hideCanvas(canvasList::SwipeTutorialCanvas); }

// ---------------------------------------------------------------- lights and gear

void MainScript::lightsOn(bool on) {
    VehicleClass* car = activeCar();
    if (!car) return;
    for (tv::GameObject* l : {car->headlight_L, car->headlight_R, car->headlight_C})
        if (l) l->setActive(on);
}

void MainScript::lightSprite(const tv::Sprite* s) {
    if (VehicleClass* car = activeCar()) car->setHeadLightSprite(s);
}

void MainScript::setForwardGear() {
    currentgear = currentgear::Forward;
    lightSprite(ms ? ms->Headlight_Forward : nullptr);
    lightsOn(false);
}

int MainScript::gearAfterPress(int gear, float vx) {
    const int v = static_cast<int>(vx);  // truncated toward zero
    if (v <= 0 && gear == currentgear::Forward) return currentgear::Reverse;
    if (v >= 0 && gear == currentgear::Reverse) return currentgear::Forward;
    return gear;
}

void MainScript::onGearClicked() {
    VehicleClass* car = activeCar();
    const float vx = car && car->carBody ? car->carBody->velocity().x : 0.0f;
    const int next = gearAfterPress(currentgear, vx);
    if (next == currentgear) return;
    currentgear = next;
    const bool reverse = next == currentgear::Reverse;
    if (gearBoxImg) gearBoxImg->setSprite(reverse ? rv_gearBoxSprite : fw_gearBoxSprite);
    MenuScript::playOneShot(MenuScript::GearSound, 1);
    lightSprite(ms ? (reverse ? ms->Headlight_Reverse : ms->Headlight_Forward) : nullptr);
    lightsOn(reverse);
    if (car) {
        if (car->backRightWheel) car->backRightWheel->setBrakeTorque(100);
        if (car->backLeftWheel) car->backLeftWheel->setBrakeTorque(100);
    }
}

// ---------------------------------------------------------------- pedals

void MainScript::onGasPedalClicked() { gasPedalStatus = buttonStatus::Clicked; }
void MainScript::onGasPedalPressed() { gasPedalStatus = buttonStatus::Pressed; }
void MainScript::onGasPedalReleased() { gasPedalStatus = buttonStatus::Released; }
void MainScript::onBrakePedalClicked() { breakPedalStatus = buttonStatus::Clicked; }
void MainScript::onBrakePedalPressed() { breakPedalStatus = buttonStatus::Pressed; }
void MainScript::onBrakePedalReleased() { breakPedalStatus = buttonStatus::Released; }

void MainScript::onGasPedalReset() {
    if (gasPedal) gasPedal->transform().setLocalEulerAngles(vec3(0.0f));
    gasPedalStatus = buttonStatus::None;
}

void MainScript::onBrakePedalReset() {
    if (brakePedal) brakePedal->transform().setLocalEulerAngles(vec3(0.0f));
    breakPedalStatus = buttonStatus::None;
}

void MainScript::tiltPedal(tv::GameObject* pedal, float tilt) {
    if (!pedal) return;
    const vec3 e = pedal->transform().eulerAngles();
    if (e.x < 35) pedal->transform().setEulerAngles({e.x + tilt, e.y, e.z});
}

void MainScript::driveTorque() {
    VehicleClass* car = activeCar();
    if (!car) return;
    for (tv::WheelColliderComponent* w : {car->backRightWheel, car->backLeftWheel}) {
        if (!w) continue;
        if (currentgear == currentgear::Forward) {
            if (w->motorTorque() < 0) w->setMotorTorque(0);
        } else if (w->motorTorque() > 0) {
            w->setMotorTorque(0);
        }
    }
    for (tv::WheelColliderComponent* w : {car->backRightWheel, car->backLeftWheel}) {
        if (!w) continue;
        if (currentgear == currentgear::Forward) {
            if (w->motorTorque() < 5000) w->setMotorTorque(300);
        } else if (w->motorTorque() > -5000) {
            w->setMotorTorque(-300);
        }
    }
}

void MainScript::applyPedals() {
    VehicleClass* car = activeCar();
    if (!car) return;
    tv::WheelColliderComponent* all[4] = {car->frontRightWheel, car->frontLeftWheel, car->backRightWheel,
                                          car->backLeftWheel};
    auto brakeBack = [&](float t) {
        if (car->backRightWheel) car->backRightWheel->setBrakeTorque(t);
        if (car->backLeftWheel) car->backLeftWheel->setBrakeTorque(t);
    };
    auto brakeAll = [&](float t) {
        for (auto* w : all)
            if (w) w->setBrakeTorque(t);
    };
    const bool reverse = currentgear == currentgear::Reverse;
    switch (gasPedalStatus) {
        case buttonStatus::Released:
            if (gasPedal) gasPedal->transform().setEulerAngles(vec3(0.0f));
            for (auto* w : all)
                if (w) w->setMotorTorque(0);
            brakeBack(300);
            gasPedalStatus = buttonStatus::None;
            break;
        case buttonStatus::Pressed:
            tiltPedal(gasPedal, 0.4f);
            brakeBack(0);
            driveTorque();
            lightsOn(reverse);
            break;
        case buttonStatus::Clicked:
            tiltPedal(gasPedal, 20);
            brakeBack(0);
            for (auto* w : {car->frontRightWheel, car->frontLeftWheel})
                if (w) {
                    w->setMotorTorque(0);
                    w->setBrakeTorque(0);
                }
            driveTorque();
            lightSprite(ms ? (reverse ? ms->Headlight_Reverse : ms->Headlight_Forward) : nullptr);
            lightsOn(reverse);
            break;
        default: break;
    }
    switch (breakPedalStatus) {
        case buttonStatus::Released:
            if (brakePedal) brakePedal->transform().setEulerAngles(vec3(0.0f));
            brakeAll(0);
            if (reverse) {
                lightsOn(true);
                lightSprite(ms ? ms->Headlight_Reverse : nullptr);
            } else {
                lightsOn(false);
            }
            breakPedalStatus = buttonStatus::None;
            break;
        case buttonStatus::Pressed:
            tiltPedal(brakePedal, 0.4f);
            brakeAll(1000);
            lightsOn(true);
            break;
        case buttonStatus::Clicked:
            lightSprite(ms ? ms->Headlight_Forward : nullptr);
            lightsOn(true);
            tiltPedal(brakePedal, 20);
            brakeAll(150);
            break;
        default: break;
    }
}

// ---------------------------------------------------------------- the physics step

void MainScript::fixedUpdate() {
    if (MenuScript::vehicleChanging) return;
    VehicleClass* car = activeCar();
    if (!car || !playerCar) return;
    if (fraction <= 1) {
        if (car->carBody) car->carBody->setKinematic(true);
        fraction += tv::World::current().fixedDeltaTime() * 3;
        if (tv::GameObject* cam = MenuScript::MainCamera) {
            const float p = 90 + (37 - 90) * std::min(fraction, 1.0f);
            cam->transform().setLocalRotation(tv::angleAxis(p, vec3(1, 0, 0)));
            cam->transform().setPosition(camStartPos + (camEndPos - camStartPos) * fraction);
        }
        if (fraction >= 1 && car->carBody) car->carBody->setKinematic(false);
    }
    applyPedals();
    // Steering: the front wheels turn by a tenth of the on-screen wheel's angle.
    const float a = car->StrWheel ? car->StrWheel->GetAngle() : 0.0f;
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel})
        if (w) w->setSteerAngle(a / 10);
    for (tv::GameObject* pivot : {car->frontRightWheelObj, car->frontLeftWheelObj}) {
        if (!pivot) continue;
        const vec3 e = pivot->transform().localEulerAngles();
        pivot->transform().setLocalEulerAngles({e.x, a / 10, e.z});
    }
    // Wheel spin: each mesh turns about its own x axis by rpm / 60 degrees a step.
    auto spin = [](tv::GameObject* mesh, tv::WheelColliderComponent* w) {
        if (!mesh || !w) return;
        tv::Transform& t = mesh->transform();
        t.setLocalRotation(t.localRotation() * tv::angleAxis(w->rpm() / 60, vec3(1, 0, 0)));
    };
    spin(car->frontRightWheelMesh, car->frontRightWheel);
    spin(car->backRightWheelMesh, car->backRightWheel);
    spin(car->frontLeftWheelMesh, car->frontLeftWheel);
    spin(car->backLeftWheelMesh, car->backLeftWheel);
    if (!CanvasManager::isCanvasActive(canvasList::GameOverCanvas) &&
        !CanvasManager::isCanvasActive(canvasList::LevelUpCanvas) &&
        !CanvasManager::isCanvasActive(canvasList::PausedCanvas))
        checkWheelCollision();
}

// ---------------------------------------------------------------- the frame

void MainScript::keyboard() {
    tv::Input& in = tv::World::current().input();
    const bool onGame = MenuScript::currentScreen == ScreenList::GameScreen;
    auto pedalKey = [&](ButtonLongPress* pedal, bool held, bool& pressed) {
        if (!pedal) return;
        if (held && !pressed && onGame) {
            pressed = true;
            pedal->press();
        } else if (!held && pressed) {
            pressed = false;
            pedal->release();
        }
    };
    const KeyBindings& keys = KeyBindings::current();
    pedalKey(MenuScript::gasPedal, keys.held(in, KeyAction::Gas), keyGas_);
    pedalKey(MenuScript::brakePedal, keys.held(in, KeyAction::Brake), keyBrake_);
    if (VehicleClass* car = activeCar(); car && car->StrWheel) {
        const bool left = keys.held(in, KeyAction::Left);
        const bool right = keys.held(in, KeyAction::Right);
        car->StrWheel->keyboardSteer = onGame ? static_cast<float>(right) - static_cast<float>(left) : 0.0f;
    }
    if (!onGame) return;
    if (keys.pressed(in, KeyAction::Gear)) onGearClicked();
    if (keys.pressed(in, KeyAction::Camera) && ms) ms->callMethod("onCameraChange");
    if (keys.pressed(in, KeyAction::Pause)) pauseBtnEvent();
}

void MainScript::cameraOrbit(bool& skipClock) {
    tv::Input& in = tv::World::current().input();
    if (in.touchCount() < 1 || fraction < 1) return;
    const tv::Touch& t = in.getTouch(in.touchCount() >= 2 ? 1 : 0);
    tv::EventSystem* es = tv::EventSystem::current();
    const bool overUi = es && es->isPointerOverGameObject(t.fingerId);
    if (t.phase == tv::TouchPhase::Began) {
        canBlockDrag = overUi;
    } else if (t.phase == tv::TouchPhase::Moved) {
        if (canBlockDrag || MenuScript::currentCameraMode != CameraModes::Default || overUi) {
            skipClock = true;
            return;
        }
        camDragDist = t.deltaPosition.x;
        VehicleClass* car = activeCar();
        if (MenuScript::MainCamera && playerCar && car && car->carBody)
            MenuScript::MainCamera->transform().rotateAround(playerCar->transform().position(), vec3(0, 1, 0),
                                                             camDragDist / 10);
    }
}

void MainScript::update() {
    if (MenuScript::vehicleChanging) return;
    keyboard();
    if (tv::World::current().input().backKeyDown()) {
        switch (MenuScript::currentScreen) {
            case ScreenList::GameOverScreen:
            case ScreenList::LevelUpScreen: gotoLvlSelectScreen(); break;
            case ScreenList::PausedScreen: resumeBtnEvent(); break;
            case ScreenList::GameScreen: pauseBtnEvent(); break;
            default: break;
        }
    }
    bool skipClock = false;
    cameraOrbit(skipClock);
    if (skipClock) return;
    if (!CanvasManager::isCanvasActive(canvasList::GameOverCanvas) &&
        !CanvasManager::isCanvasActive(canvasList::LevelUpCanvas) &&
        !CanvasManager::isCanvasActive(canvasList::PausedCanvas) &&
        !CanvasManager::isCanvasActive(canvasList::RateItCanvas))
        calculateTime();
}

// ---------------------------------------------------------------- pause, resume, leaving

void MainScript::pauseBtnEvent() {
    VehicleClass* car = activeCar();
    savedVelocity = car && car->carBody ? car->carBody->velocity() : vec3(0.0f);
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    CanvasManager::showCanvas(canvasList::PausedCanvas);
    MenuScript::currentScreen = ScreenList::PausedScreen;
    if (car && car->carBody) car->carBody->setKinematic(true);
}

void MainScript::resumeBtnEvent() {
    CanvasManager::hideCanvas(canvasList::PausedCanvas);
    CanvasManager::showCanvas(canvasList::GameCanvas);
    MenuScript::currentScreen = ScreenList::GameScreen;
    if (VehicleClass* car = activeCar(); car && car->carBody) {
        car->carBody->setKinematic(false);
        car->carBody->addVelocityChange(savedVelocity);
    }
}

void MainScript::onMenuBtnClicked() {
    MenuScript::playOneShot(MenuScript::SoundClip, 1);
    MenuScript::currentScreen = ScreenList::HomeScreen;
    MenuScript::CoinCount = MenuScript::getCoinCollected();
    if (MenuScript::starOBJ)
        MenuScript::starOBJ->text =
            std::to_string(MenuScript::StarCount) + "/" + std::to_string(Constants::TOTALSTARSACHIEVABLE);
    if (MenuScript::CoinOBJ) MenuScript::CoinOBJ->text = std::to_string(MenuScript::CoinCount);
    if (MenuScript::MainCamera) MenuScript::MainCamera->setParent(nullptr, true);
    CanvasManager::showCanvas(canvasList::MainMenuCanvas);
    CanvasManager::hideCanvas(canvasList::LevelUpCanvas);
    CanvasManager::hideCanvas(canvasList::GameOverCanvas);
    CanvasManager::hideCanvas(canvasList::PausedCanvas);
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    CanvasManager::hideCanvas(canvasList::SwipeTutorialCanvas);
    tv::World::current().loadScene("HomeScreen");
    VehicleManager::hideAllVehicle();
    if (MenuScript::PlayerCar) MenuScript::PlayerCar->setActive(false);
    setEnabled(false);
    resetLevelTime();
    if (MenuScript::isPlayingDailyChallenge) {
        CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
        CanvasManager::showCanvas(canvasList::DailyChallengeCanvas);
        MenuScript::currentScreen = ScreenList::DailyChallengeScreen;
    }
}

void MainScript::gotoLvlSelectScreen() {
    if (LevelUpAnimManager::isAnimPlaying) return;  // the level-complete screen is still counting its stars
    MenuScript::currentScreen = ScreenList::LevelSelectScreen;
    MenuScript::showLevelSelectCanvasOnLoad = true;
    if (MenuScript::MainCamera) MenuScript::MainCamera->setParent(nullptr, true);
    MenuScript::playOneShot(MenuScript::SoundClip, 1);
    CanvasManager::showCanvas(canvasList::LevelSelectCanvas);
    CanvasManager::hideCanvas(canvasList::MainMenuCanvas);
    CanvasManager::hideCanvas(canvasList::LevelUpCanvas);
    CanvasManager::hideCanvas(canvasList::GameOverCanvas);
    CanvasManager::hideCanvas(canvasList::PausedCanvas);
    CanvasManager::hideCanvas(canvasList::GameCanvas);
    tv::World::current().loadScene(0);
    if (MenuScript::PlayerCar) MenuScript::PlayerCar->setActive(false);
    setEnabled(false);
}

// ---------------------------------------------------------------- contacts

void CarContactRelay::onCollisionEnter(const tv::Contact& contact) {
    MainScript* m = MainScript::instance();
    if (m && m->isActiveAndEnabled() && gameObject() == MainScript::playerCar) m->onCarContact(contact);
}

// ---------------------------------------------------------------- automation

nlohmann::ordered_json carStateJson() {
    nlohmann::ordered_json j;
    VehicleClass* car = MainScript::activeCar();
    if (!car || !MainScript::playerCar) return j;
    auto arr = [](vec3 v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); };
    j["name"] = MainScript::playerCar->name();
    j["active"] = MainScript::playerCar->activeInHierarchy();
    j["position"] = arr(MainScript::playerCar->transform().position());
    const bool k = car->carBody && car->carBody->isKinematic();
    j["velocity"] = arr(car->carBody ? car->carBody->velocity() : vec3(0.0f));
    j["kinematic"] = k;
    j["gear"] = MainScript::currentgear == currentgear::Reverse ? "Reverse" : "Forward";
    j["steerAngle"] = car->frontRightWheel ? car->frontRightWheel->steerAngle() : 0.0f;
    j["wheelAngle"] = car->StrWheel ? car->StrWheel->GetAngle() : 0.0f;
    auto wheel = [](tv::WheelColliderComponent* w) {
        nlohmann::ordered_json o;
        o["motor"] = w ? w->motorTorque() : 0.0f;
        o["brake"] = w ? w->brakeTorque() : 0.0f;
        return o;
    };
    j["wheels"] = {{"frontRight", wheel(car->frontRightWheel)}, {"frontLeft", wheel(car->frontLeftWheel)},
                   {"backRight", wheel(car->backRightWheel)}, {"backLeft", wheel(car->backLeftWheel)}};
    j["lights"] = car->headlight_C && car->headlight_C->activeSelf();
    const tv::SpriteRenderer* sr = car->headLight_C_IMG;
    j["lightSprite"] = sr && sr->sprite ? sr->sprite->path : "";
    if (MenuScript::MainScriptOBJ)
        if (auto* m = MenuScript::MainScriptOBJ->getComponent<MainScript>()) {
            j["gasPedalStatus"] = m->gasPedalStatus;
            j["breakPedalStatus"] = m->breakPedalStatus;
        }
    j["gasPedalTilt"] = MainScript::gasPedal ? MainScript::gasPedal->transform().eulerAngles().x : 0.0f;
    j["brakePedalTilt"] = MainScript::brakePedal ? MainScript::brakePedal->transform().eulerAngles().x : 0.0f;
    j["clock"] = MainScript::totalLevelStartSeconds;
    j["star"] = MainScript::currLvlStar;
    return j;
}

// The level controller's driving half: activation and reset of the car, the
// first set-up, the physics step (pedals, gear, steering, wheel spin), the
// per-frame work (back key, camera orbit, clock), pause, resume and leaving.
#include "play/MainScript.h"

#include <cmath>
#include <cstring>
#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/MenuState.h"
#include "data/UserDataManager.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Os.h"
#include "platform/World.h"
#include "platform/physics/components/PhysicsComponents.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "play/ButtonLongPress.h"
#include "play/FailureFeedback.h"
#include "play/KeyBindings.h"
#include "play/LevelScreens.h"
#include "play/ShowMe.h"
#include "play/SteeringWheel.h"
#include "play/VehicleClass.h"
#include "play/VehicleManager.h"
#include "services/AdManager.h"
#include "services/ServiceManagers.h"

using tv::vec3;

// The class-level names, bound to the level's part of the one game state.

namespace {
// The world's level controller: the MainScript made last in it.
struct LiveController {
    // Not owned: the constructor of MainScript sets it and the destructor clears it, so it is null
    // before the first controller is made and after the last one registered is gone.
    MainScript* controller = nullptr;
};
}  // namespace

MainScript* MainScript::instance() { return tv::world().registry<LiveController>().controller; }

// Without a controller the answer is false, the same as for forward gear.
bool MainScript::reversing() {
    const MainScript* m = instance();
    return m && m->currentgear == currentgear::Reverse;
}

// Driven time is counted in physics steps, not frames: 150 steps of 0.02 s give 3 s. fixedUpdate
// counts a step only while the game screen is current, so a pause adds nothing, and resetVehicle
// starts the count again from 0.
double MainScript::levelClock() {
    const MainScript* m = instance();
    return m ? m->stepsPlayed * static_cast<double>(tv::World::current().fixedDeltaTime()) : 0.0;
}

// Stages are accepted strictly in order, each once. After a reset bayStage is 1, so a call with 2
// is ignored until 1 has come; a second call with 1 is ignored too, because bayStage is 2 by then.
void MainScript::bayReached(int stage) {
    if (stage != bayStage) return;
    bayStage += 1;
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::gearSound), 1);
}

// Looks the index up afresh at every call, so the answer follows a change of car. An index outside
// the vehicle list gives null, and callers have to test for it; most methods here then simply
// return.
VehicleClass* MainScript::activeCar() {
    const int i = GameState::current().level.currActiveVehicle;
    if (i < 0 || i >= static_cast<int>(VehicleClass::all().size())) return nullptr;
    return VehicleClass::all()[static_cast<size_t>(i)].get();
}

MainScript::MainScript() {
    // The newest controller takes the place of any earlier one, even if that one still exists; the
    // destructor allows for this.
    tv::world().registry<LiveController>().controller = this;
    // The names given here are the ones that invoke() takes further down
    // ("hideSwipeTutorialCanvas", "unlatchGasPedal"), so a renamed entry needs the same change at
    // its invoke call.
    registerMethod("retryBtn", [this] { retryBtn(); });
    registerMethod("skipThisLevel", [this] { skipThisLevel(); });
    registerMethod("proceedToNextlevel", [this] { proceedToNextlevel(); });
    registerMethod("pauseBtnEvent", [this] { pauseBtnEvent(); });
    registerMethod("resumeBtnEvent", [this] { resumeBtnEvent(); });
    registerMethod("onMenuBtnClicked", [this] { onMenuBtnClicked(); });
    registerMethod("gotoLvlSelectScreen", [this] { gotoLvlSelectScreen(); });
    registerMethod("onGearClicked", [this] { onGearClicked(); });
    registerMethod("hideSwipeTutorialCanvas", [this] { hideSwipeTutorialCanvas(); });
    // The brake key lets go of a latched gas pedal with the frame's timed calls, as the brake pedal does.
    registerMethod("unlatchGasPedal", [this] {
        if (gasPedalButton) gasPedalButton->unlatch();
    });
    // On creation: the menu controller and the save after a completed level.
    ms = &LevelScreens::get();
    // Asks for the screens when the save happens instead of using ms, so screens installed after
    // this controller was made are the ones that save.
    saveGameAction = [] { LevelScreens::get().saveProgress(); };
    // Captures nothing and reads the game state at each call, so it holds no pointer to this
    // controller and can outlive it.
    GameState::current().records.levelSecondsSource = [] { return GameState::current().level.totalLevelStartSeconds; };
}

MainScript::~MainScript() {
    // A reference to the registry's own pointer, so the assignment below changes the registry. It
    // is cleared only if it still names this object: when a newer controller was made before this
    // one went, the newer one must stay reachable.
    MainScript*& live = tv::world().registry<LiveController>().controller;
    if (live == this) live = nullptr;
}

// ---------------------------------------------------------------- activation and reset

void MainScript::seatActiveCar() {
    // While this flag is up, update, fixedUpdate and onApplicationPause do nothing, so none of
    // them works on a car that is half exchanged. It comes down only after the body and the
    // steering wheel of the new car are set.
    GameState::current().session.vehicleChanging = true;
    // Saved car ids count from 1 and vehicle indices from 0, so id 3 asks for index 2. Without a
    // save manager index 0 is asked for.
    VehicleManager::setActiveVehicle(
        VehicleManager::seatableVehicle(GameState::current().records.SaveMGR ? GameState::current().records.SaveMGR->currCarID - 1 : 0));
    GameState::current().level.playerCar = VehicleManager::getActiveVehicle();
    if (VehicleClass* car = activeCar(); car && car->carBody && GameState::current().level.playerCar) {
        // Only the height of the centre of mass changes: (0.1, 0.4, -0.2) becomes (0.1, 0, -0.2).
        // Seating the same car again therefore gives the same result.
        const vec3 c = car->carBody->centerOfMass();
        car->carBody->setCenterOfMass({c.x, 0, c.z});
    }
    // The driving type's wheel limit belongs to whichever car is seated, not only to the car that was
    // in front when the setting changed.
    if (VehicleClass* car = activeCar(); car && car->StrWheel)
        car->StrWheel->setDrivingType(GameState::current().session.drivingType == DrivingType::Simulation);
    GameState::current().session.vehicleChanging = false;
}

void MainScript::onEnable() {
    // Fetched again at each activation, as the menu controller may have installed its screens
    // after this object was made.
    ms = &LevelScreens::get();
    tv::os().setTargetFrameRate(60);
    // The retry count comes from the save by pack and level number. A daily challenge is not
    // looked up this way, so its count is left as it stands.
    if (!GameState::current().session.isPlayingDailyChallenge && GameState::current().records.SaveMGR)
        GameState::current().level.currentLvlRetryCnt = GameState::current().records.SaveMGR->getLevelRetryCount(GameState::current().session.currentPack, GameState::current().session.currentLevelNumber);
    if (!GameState::current().level.playerCar) return;  // the first activation: the first set-up follows
    seatActiveCar();
    // Leaving the level takes the camera off the car (onMenuBtnClicked, gotoLvlSelectScreen), so
    // every later activation has to attach it again, and to the car just seated, which may be
    // another one.
    if (GameState::current().objects.MainCamera && GameState::current().level.playerCar) GameState::current().objects.MainCamera->setParent(GameState::current().level.playerCar, true);
    resetVehicle();
}

void MainScript::onDisable() { keyDriving_.forgetKeys(); }

// Index 0 and 1 have their own places; every other index, even one out of range, gets the third.
static vec3 startPosFor(int index) {
    if (index == 0) return GameState::current().level.SEDANstartPos;
    if (index == 1) return GameState::current().level.SUVstartPos;
    return GameState::current().level.SportStartPos;
}

// Puts the seated car back at its start without loading the scene again. Both a new activation and
// resetGame come through here, so state that must not carry over from one try to the next belongs
// in this method.
void MainScript::resetVehicle() {
    // Zero starts the camera sweep in fixedUpdate again. That sweep also decides when the car may
    // move: the body made kinematic below is let go there, once the fraction reaches 1.
    GameState::current().level.fraction = 0;
    stepsPlayed = 0;
    bayStage = 1;
    if (GameState::current().level.playerCar) {
        GameState::current().level.playerCar->transform().setPosition(startPosFor(GameState::current().level.currActiveVehicle));
        GameState::current().level.playerCar->transform().setRotation(GameState::current().level.startRot);
    }
    // setForwardGear below changes the gear and the lamps but not this picture, so the picture is
    // set here.
    if (gearBoxImg) gearBoxImg->setSprite(fw_gearBoxSprite);
    VehicleClass* car = activeCar();
    if (!car) return;
    if (SteeringWheel* sw = car->StrWheel) {
        if (GameState::current().screens.GameCanvas)
            if (tv::GameObject* pic = GameState::current().screens.GameCanvas->findDescendant("SteeringWheel"))
                sw->steeringWheel = pic->getComponent<tv::Image>();
        sw->setEnabled(true);
        sw->resetWheelRect();
        sw->addListeners();
        sw->resetWheel();
        // A finger lifted while the wheel was hidden (the level ended under it) never reached it: a fresh
        // car starts with the wheel let go, so the keys and the spring-back work from the first frame.
        sw->pointerRelease();
        sw->Interactable = sw->canTurn = true;
    }
    // Torques stay on the wheels until something writes new ones, so whatever the last try left is
    // replaced: no drive, and a brake of 100 on all four wheels. The gas pedal's Clicked step
    // takes the brake off front and rear.
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel, car->backRightWheel, car->backLeftWheel})
        if (w) {
            w->setMotorTorque(0);
            w->setBrakeTorque(100);
        }
    // Sets the gear directly, without the speed test and the sound of onGearClicked, so a reset
    // always begins in forward gear however the last try ended.
    setForwardGear();
    if (car->carBody) {
        car->carBody->setKinematic(true);
        // Clears the speed of the last try, which the car would otherwise still have when the
        // sweep lets its body go.
        car->carBody->setVelocity(vec3(0.0f));
    }
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::engineStart), 1);
}

void MainScript::resetGame() {
    FailureFeedback::clear();
    LevelScreens::get().hideCanvas(canvasList::GameOverCanvas);
    LevelScreens::get().hideCanvas(canvasList::LevelUpCanvas);
    LevelScreens::get().hideCanvas(canvasList::PausedCanvas);
    LevelScreens::get().hideCanvas(canvasList::SwipeTutorialCanvas);
    GameState::current().session.currentScreen = ScreenList::GameScreen;
    LevelScreens::get().showCanvas(canvasList::GameCanvas);
    // cameraOrbit turns the camera only in the default mode, so a try begun in another mode would
    // not answer to a drag.
    GameState::current().session.currentCameraMode = CameraModes::Default;
    resetVehicle();
}

void MainScript::wireEvents() {
    // Handlers are appended to the buttons' lists, so a second pass would make every press act
    // twice: two retries for one touch, for example.
    if (wired_) return;
    wired_ = true;
    if (ButtonLongPress* gas = gasPedalButton) {
        gas->latchOnTap = true;  // a tap keeps the gas on for a player with one pointer
        gas->onLongPress.push_back([this] { onGasPedalPressed(); });
        gas->onClick.push_back([this] { onGasPedalClicked(); });
        gas->onRelease.push_back([this] { onGasPedalReleased(); });
        // Sliding off the pedal counts as lifting the finger; otherwise the gas would stay on with
        // nothing touching it.
        gas->onFocusExit.push_back([this] { onGasPedalReleased(); });
        gas->onReset.push_back([this] { onGasPedalReset(); });
    }
    if (ButtonLongPress* brake = brakePedalButton) {
        brake->onLongPress.push_back([this] { onBrakePedalPressed(); });
        brake->onClick.push_back([this] { onBrakePedalClicked(); });
        brake->onRelease.push_back([this] { onBrakePedalReleased(); });
        brake->onFocusExit.push_back([this] { onBrakePedalReleased(); });
        brake->onReset.push_back([this] { onBrakePedalReset(); });
    }
    // A button that was not found is passed over, so a screen without it leaves the others wired.
    auto bind = [](tv::Button* b, std::function<void()> fn) {
        if (b) b->onClick.push_back(std::move(fn));
    };
    bind(gearBoxButton, [this] { onGearClicked(); });
    // The dialogs' buttons, found where their screens hold them.
    const auto button = [](tv::GameObject* screen, std::string_view dialog, std::string_view name) -> tv::Button* {
        tv::GameObject* d = screen ? screen->findDescendant(dialog) : nullptr;
        tv::GameObject* b = d ? d->findDescendant(name) : nullptr;
        return b ? b->getComponentInChildren<tv::Button>() : nullptr;
    };
    // The lookup goes by dialog first and button second because the same button names occur in
    // several dialogs: "RetryButton" and "MenuButton" are each bound three times.
    tv::GameObject* crashed = GameState::current().screens.GameOverCanvas;
    tv::GameObject* paused = GameState::current().screens.PausedCanvas;
    tv::GameObject* complete = GameState::current().screens.LevelUpCanvas;
    bind(button(crashed, "CrashedMenu", "RetryButton"), [this] { retryBtn(); });
    bind(button(paused, "PausedMenu", "RetryButton"), [this] { retryBtn(); });
    bind(button(complete, "LevelUpMenu", "RetryButton"), [this] { retryBtn(); });
    bind(button(crashed, "CrashedMenu", "SkipButton"), [this] { skipThisLevel(); });
    bind(button(paused, "PausedMenu", "ResumeButton"), [this] { resumeBtnEvent(); });
    bind(button(complete, "LevelUpMenu", "NextLevelButton"), [this] { proceedToNextlevel(); });
    bind(button(crashed, "CrashedMenu", "MenuButton"), [this] { onMenuBtnClicked(); });
    bind(button(paused, "PausedMenu", "MenuButton"), [this] { onMenuBtnClicked(); });
    bind(button(complete, "LevelUpMenu", "MenuButton"), [this] { onMenuBtnClicked(); });
    rewardedVideoAction = [this](int val) { confirmSkipThisLevel(val); };
}

void MainScript::start() {
    // The pedals are the game screen's hold buttons; the gear box is its button.
    if (tv::GameObject* game = GameState::current().screens.GameCanvas) {
        // Searches below the game screen only, unlike the world-wide find further down.
        const auto under = [game](std::string_view name) { return game->findDescendant(name); };
        if (tv::GameObject* o = under("GasPedal")) gasPedalButton = o->getComponent<ButtonLongPress>();
        if (tv::GameObject* o = under("BrakePedal")) brakePedalButton = o->getComponent<ButtonLongPress>();
        if (tv::GameObject* o = under("GearBox")) gearBoxButton = o->getComponentInChildren<tv::Button>();
    }
    // Has to follow the pedal and gear box lookups: wiring happens once and skips what is null, so
    // a button found later would never get its handlers.
    wireEvents();
    LevelScreens::get().showCanvas(canvasList::GameCanvas);
    // This gives level.playerCar its first value from here, which is what onEnable tests: later
    // activations take its seat-and-reset path instead of returning early.
    seatActiveCar();
    VehicleClass* car = activeCar();
    if (GameState::current().level.playerCar) {
        GameState::current().level.playerCar->transform().setPosition(startPosFor(GameState::current().level.currActiveVehicle));
        GameState::current().level.playerCar->transform().setRotation(GameState::current().level.startRot);
        // Both ends of the camera sweep are measured from the start place just set, so this has to
        // follow it. The sweep keeps its height and moves 4.5 units along -x: from a car at x = 2
        // it runs from x = 2 to x = -2.5.
        const vec3 p = GameState::current().level.playerCar->transform().localPosition();
        GameState::current().level.camStartPos = p + vec3(0, Constants::yCameraDist, 0);
        GameState::current().level.camEndPos = p + vec3(-4.5f, Constants::yCameraDist, 0);
    }
    // Not final: fixedUpdate makes the body kinematic again on every step while level.fraction is
    // at most 1.
    if (car && car->carBody) car->carBody->setKinematic(false);
    lightsOn(false);
    lightSprite(LevelScreens::get().headlightSprite(false));
    tv::World& w = tv::World::current();
    // These are the objects that get tilted and redrawn; the presses come from the button
    // components found above. Each may be null, and the code that uses them tests for it.
    brakePedal = w.find("BrakePedal");
    gasPedal = w.find("GasPedal");
    gearBox = w.find("GearBox");
    gearBoxImg = gearBox ? gearBox->getComponent<tv::Image>() : nullptr;
    fw_gearBoxSprite = tv::Resources::loadSprite("Images/UI/fw_gearbox");
    rv_gearBoxSprite = tv::Resources::loadSprite("Images/UI/rv_gearbox");
    currentgear = currentgear::Forward;
    // Must come after both the image and the sprite have been looked up.
    if (gearBoxImg) gearBoxImg->setSprite(fw_gearBoxSprite);
    if (car) {
        // A light brake on the rear wheels only, a tenth of what resetVehicle sets. The first step
        // with the gas down takes it off.
        if (car->backRightWheel) car->backRightWheel->setBrakeTorque(10);
        if (car->backLeftWheel) car->backLeftWheel->setBrakeTorque(10);
    }
    if (GameState::current().objects.MainCamera && GameState::current().level.playerCar) GameState::current().objects.MainCamera->setParent(GameState::current().level.playerCar, true);
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::engineStart), 1);
    if (GameState::current().records.SaveMGR && GameState::current().records.SaveMGR->firstTimelaunch) {
        LevelScreens::get().showCanvas(canvasList::SwipeTutorialCanvas);
        // The tutorial closes by itself through the method registered under this name; resetGame
        // and the menu button may hide it earlier.
        invoke("hideSwipeTutorialCanvas", 5);
    }
}

void MainScript::hideSwipeTutorialCanvas() { LevelScreens::get().hideCanvas(canvasList::SwipeTutorialCanvas); }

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
    lightSprite(LevelScreens::get().headlightSprite(false));
    lightsOn(false);
}

// A shift is refused while the car still rolls the way its gear drives it. In forward gear, 5 m/s
// keeps Forward, while 0.9 (cut to 0) or -3 gives Reverse. In reverse gear, -3 keeps Reverse,
// while 0 or 2 gives Forward.
int MainScript::gearAfterPress(int gear, float speed) {
    const int v = static_cast<int>(speed);  // truncated toward zero: below 1 m/s counts as standing
    if (v <= 0 && gear == currentgear::Forward) return currentgear::Reverse;
    if (v >= 0 && gear == currentgear::Reverse) return currentgear::Forward;
    return gear;
}

void MainScript::onGearClicked() {
    // The speed that counts is the car's own, along the way it faces (its local +z), not the world's x:
    // after a quarter turn the car may roll backwards at speed with almost no x in its velocity.
    VehicleClass* car = activeCar();
    // Stays 0 when the car has no body, which counts as standing, so the gear then changes at
    // every press.
    float along = 0.0f;
    if (car && car->carBody)
        along = GameState::current().level.playerCar ? glm::dot(car->carBody->velocity(), GameState::current().level.playerCar->transform().forward())
                          : car->carBody->velocity().x;
    const int next = gearAfterPress(currentgear, along);
    // A refused shift ends here, without sound, lamps or brake.
    if (next == currentgear) return;
    currentgear = next;
    const bool reverse = next == currentgear::Reverse;
    if (gearBoxImg) gearBoxImg->setSprite(reverse ? rv_gearBoxSprite : fw_gearBoxSprite);
    MenuState::playOneShot(tv::Resources::loadAudio(Constants::gearSound), 1);
    lightSprite(LevelScreens::get().headlightSprite(reverse));
    lightsOn(reverse);
    if (car) {
        // Brakes the rear wheels until the gas acts again: with the pedal held, the next physics
        // step sets this back to 0 and drives in the new gear.
        if (car->backRightWheel) car->backRightWheel->setBrakeTorque(100);
        if (car->backLeftWheel) car->backLeftWheel->setBrakeTorque(100);
    }
}

// ---------------------------------------------------------------- pedals

void MainScript::onGasPedalClicked() { gasPedalStatus = buttonStatus::Clicked; }
void MainScript::onGasPedalPressed() { gasPedalStatus = buttonStatus::Pressed; }
void MainScript::onGasPedalReleased() { gasPedalStatus = buttonStatus::Released; }
void MainScript::onBrakePedalClicked() {
    breakPedalStatus = buttonStatus::Clicked;
    // The brake lets go of a gas pedal latched by a tap.
    if (gasPedalButton) gasPedalButton->unlatch();
}
void MainScript::onBrakePedalPressed() { breakPedalStatus = buttonStatus::Pressed; }
void MainScript::onBrakePedalReleased() { breakPedalStatus = buttonStatus::Released; }

// A pedal that is reset (its button disabled, as when the game screen hides for the pause) while it is
// being pressed counts as let go: the next physics step lifts its torques as a release does, so that no
// torque is left on the wheels that no pedal asks for.
void MainScript::onGasPedalReset() {
    if (gasPedal) gasPedal->transform().setLocalEulerAngles(vec3(0.0f));
    // An idle pedal goes to None and not to Released, because drive() answers Released with a
    // brake of 300 on the rear wheels, which an untouched pedal must not cause.
    gasPedalStatus = PedalInput{gasPedalStatus}.down() ? buttonStatus::Released : buttonStatus::None;
    keyDriving_.pedalHidden(KeyAction::Gas);
}

void MainScript::onBrakePedalReset() {
    if (brakePedal) brakePedal->transform().setLocalEulerAngles(vec3(0.0f));
    breakPedalStatus = PedalInput{breakPedalStatus}.down() ? buttonStatus::Released : buttonStatus::None;
    keyDriving_.pedalHidden(KeyAction::Brake);
}

// Adds a little tilt at each step, with the limit tested before adding. A click goes 0, 20, 40 and
// stops; a hold adds 0.4 a step and stops at about 35.2, the first value not below 35.
void MainScript::tiltPedal(tv::GameObject* pedal, float tilt) {
    if (!pedal) return;
    const vec3 e = pedal->transform().eulerAngles();
    if (e.x < 35) pedal->transform().setEulerAngles({e.x + tilt, e.y, e.z});
}

void MainScript::driveTorque(int gear, float amount) {
    VehicleClass* car = activeCar();
    if (!car) return;
    // Only the rear wheels are driven. The amount scales the torque, so 0.5 gives half of
    // kGasTorque, and reverse gear turns its sign.
    const float torque = kGasTorque * amount;
    for (tv::WheelColliderComponent* w : {car->backRightWheel, car->backLeftWheel})
        if (w) w->setMotorTorque(gear == currentgear::Forward ? torque : -torque);
}

// Joins the screen pedals and the keys into one picture of what the driver asks. fixedUpdate takes
// it once per step and gives the same copy to drive and showPedals, so the torques and the pedals
// drawn agree.
DriverInput MainScript::input() const {
    DriverInput in;
    const VehicleClass* car = activeCar();
    in.steer = car && car->StrWheel ? car->StrWheel->GetAngle() : 0.0f;
    in.gas = PedalInput::either(PedalInput{gasPedalStatus}, keyDriving_.gas());
    in.brake = PedalInput::either(PedalInput{breakPedalStatus}, keyDriving_.brake());
    in.gear = currentgear;
    in.handbrake = keyDriving_.handbrake();
    return in;
}

// Reads the driver's input as it is now, not the copy of the last step; the handbrake alone is
// enough for true.
bool MainScript::braking() const {
    const DriverInput in = input();
    return in.brake.down() || in.handbrake;
}

// Order matters here: gas, then brake, then handbrake, each writing over brake torques set before
// it. With gas and brake both held, the gas sets the rear brakes to 0 and the brake then sets all
// four again, so the brake wins, though the motor torque stays on.
void MainScript::drive(const DriverInput& in) {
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
    const bool reverse = in.gear == currentgear::Reverse;
    switch (in.gas.status) {
        case buttonStatus::Released:
            // Runs for a single step, since pedalsTaken then clears the status. The 300 on the
            // rear wheels remains and slows the car until a pedal or the gear button writes
            // another value.
            for (auto* w : all)
                if (w) w->setMotorTorque(0);
            brakeBack(300);
            break;
        case buttonStatus::Pressed:
            brakeBack(0);
            driveTorque(in.gear, in.gas.amount);
            lightsOn(reverse);
            break;
        case buttonStatus::Clicked:
            brakeBack(0);
            // A click also frees the front wheels, which may still hold the 100 of a reset. The
            // Pressed case above leaves them as they are.
            for (auto* w : {car->frontRightWheel, car->frontLeftWheel})
                if (w) {
                    w->setMotorTorque(0);
                    w->setBrakeTorque(0);
                }
            driveTorque(in.gear, in.gas.amount);
            lightSprite(LevelScreens::get().headlightSprite(reverse));
            lightsOn(reverse);
            break;
        // With no pedal event nothing is written, so the wheels keep their last torques. That is
        // how the braking after a released gas lasts beyond its one step.
        default: break;
    }
    switch (in.brake.status) {
        case buttonStatus::Released:
            // Frees all four wheels, and so also lifts the 300 that a gas release left on the rear
            // ones, even when both pedals are let go in the same step.
            brakeAll(0);
            if (reverse) {
                lightsOn(true);
                // The Clicked case below puts up the forward picture in either gear, so a car in
                // reverse gets its own picture back here.
                lightSprite(LevelScreens::get().headlightSprite(true));
            } else {
                lightsOn(false);
            }
            break;
        case buttonStatus::Pressed:
            // A steady hold scaled by how far the brake is down; at an amount of 0.5 it is half of
            // kBrakeHold. The Clicked case uses kBrakeBite the same way.
            brakeAll(kBrakeHold * in.brake.amount);
            lightsOn(true);
            break;
        case buttonStatus::Clicked:
            lightSprite(LevelScreens::get().headlightSprite(false));
            lightsOn(true);
            brakeAll(kBrakeBite * in.brake.amount);
            break;
        default: break;
    }
    // The handbrake holds the rear wheels whatever the pedals do; let go, they are left on the engine's
    // braking, as after the gas is let go (a pedal held goes on setting its own torques every step).
    if (in.handbrake || handbrakeWas_) {
        for (tv::WheelColliderComponent* w : {car->backRightWheel, car->backLeftWheel})
            if (w) {
                // The drive is cut only while the handbrake is held. On the step that lets it go,
                // a motor torque just set by a held gas pedal is kept.
                if (in.handbrake) w->setMotorTorque(0);
                w->setBrakeTorque(in.handbrake ? kHandbrakeTorque : 300);
            }
        // Remembers the handbrake for one step so that letting go is handled once. Held in step 1
        // and free in step 2, the rear brakes get 300 in step 2; from step 3 on this block is
        // skipped and the pedals alone decide.
        handbrakeWas_ = in.handbrake;
    }
    // Steering: the front wheels turn by a tenth of the steering wheel's angle.
    const float a = in.steer;
    for (tv::WheelColliderComponent* w : {car->frontRightWheel, car->frontLeftWheel})
        if (w) w->setSteerAngle(a / 10);
    tv::GameObject* const pivots[2] = {car->frontRightWheelObj, car->frontLeftWheelObj};
    for (size_t i = 0; i < 2; ++i) {
        tv::GameObject* pivot = pivots[i];
        if (!pivot) continue;
        tv::Transform& t = pivot->transform();
        // Remembers the rotation found, the angle asked for and the rotation that came out.
        // pivotTurns_ goes by position, 0 for the right pivot and 1 for the left, in the order of
        // the list above.
        PivotTurn& turn = pivotTurns_[i];
        const tv::quat from = t.localRotation();
        const float angle = a / 10;
        // Compared to the bit: a -0 where a 0 was may turn the pivot another way.
        if (std::memcmp(&from, &turn.from, sizeof from) != 0 || std::memcmp(&angle, &turn.angle, sizeof angle) != 0) {
            // Only the y angle is replaced; x and z are kept as they are read back from the pivot.
            const vec3 e = t.localEulerAngles();
            t.setLocalEulerAngles({e.x, angle, e.z});
            // The result is read back after setting and not computed, so the other branch puts
            // back exactly what the transform held. That branch is reached once a step finds the
            // same rotation and angle as the step before, as when the steering is steady.
            turn = {from, angle, t.localRotation()};
        } else {
            t.restoreLocalRotation(turn.to);
        }
    }
}

void MainScript::showPedals(const DriverInput& in) {
    // Released lays the pedal flat in one go, which is enough because that status lasts one step.
    // With None the picture stays as it is.
    const auto show = [this](tv::GameObject* pedal, int status) {
        if (status == buttonStatus::Released) {
            if (pedal) pedal->transform().setEulerAngles(vec3(0.0f));
        } else if (status == buttonStatus::Pressed) {
            tiltPedal(pedal, 0.4f);
        } else if (status == buttonStatus::Clicked) {
            tiltPedal(pedal, 20);
        }
    };
    show(gasPedal, in.gas.status);
    show(brakePedal, in.brake.status);
}

// Must come after drive and showPedals, which both need to see a release. Events come with frames
// and steps at their own rate, so a release between two steps waits here until one step has acted
// on it.
void MainScript::pedalsTaken() {
    if (gasPedalStatus == buttonStatus::Released) gasPedalStatus = buttonStatus::None;
    if (breakPedalStatus == buttonStatus::Released) breakPedalStatus = buttonStatus::None;
    keyDriving_.stepped(tv::World::current().fixedDeltaTime());
}

// ---------------------------------------------------------------- the physics step

void MainScript::fixedUpdate() {
    if (GameState::current().session.vehicleChanging) return;
    VehicleClass* car = activeCar();
    if (!car || !GameState::current().level.playerCar) return;
    // Pausing or ending a level changes currentScreen, which stops this count and with it
    // levelClock(), while the rest of the step still runs.
    if (GameState::current().session.currentScreen == ScreenList::GameScreen) ++stepsPlayed;
    // The opening sweep of the camera takes a third of a second: with steps of 0.02 s the fraction
    // grows by 0.06 and passes 1 on the 17th step, at 1.02. The car is held still meanwhile,
    // though the pedals are already read.
    if (GameState::current().level.fraction <= 1) {
        if (car->carBody) car->carBody->setKinematic(true);
        GameState::current().level.fraction += tv::World::current().fixedDeltaTime() * 3;
        if (tv::GameObject* cam = GameState::current().objects.MainCamera) {
            // Tilts from 90, straight down, to 37: halfway it is 63.5. The clamp keeps the last
            // step, which may pass 1, from tilting beyond 37.
            const float p = 90 + (37 - 90) * std::min(GameState::current().level.fraction, 1.0f);
            cam->transform().setLocalRotation(tv::angleAxis(p, vec3(1, 0, 0)));
            cam->transform().setPosition(GameState::current().level.camStartPos + (GameState::current().level.camEndPos - GameState::current().level.camStartPos) * GameState::current().level.fraction);
        }
        // Done in the step that completes the sweep; later steps no longer enter this block, so
        // this is where the car becomes free to drive.
        if (GameState::current().level.fraction >= 1 && car->carBody) car->carBody->setKinematic(false);
    }
    const DriverInput in = input();
    drive(in);
    showPedals(in);
    pedalsTaken();
    // Wheel spin: each mesh rolls about its own x axis by rpm / 60 degrees a step, turned when drawn.
    const std::pair<tv::GameObject*, tv::WheelColliderComponent*> wheels[4] = {
        {car->frontRightWheelMesh, car->frontRightWheel}, {car->backRightWheelMesh, car->backRightWheel},
        {car->frontLeftWheelMesh, car->frontLeftWheel}, {car->backLeftWheelMesh, car->backLeftWheel}};
    for (size_t i = 0; i < 4; ++i) {
        const auto [mesh, w] = wheels[i];
        if (!mesh || !w) continue;
        // After a change of car the slot holds another mesh, and its roll starts from 0 so that
        // the new wheel does not take over degrees the old one gathered.
        if (wheelRolls_[i].mesh != mesh) wheelRolls_[i] = {mesh, 0.0f};
        float& rolled = wheelRolls_[i].degrees;
        // The roll is only added up here; refreshView applies it. At 300 rpm a step adds 5
        // degrees, so three steps between two frames turn the mesh by 15 at once.
        rolled += w->rpm() / 60;
        if (std::abs(rolled) >= 360) rolled = std::fmod(rolled, 360.0f);  // never drawn (headless): kept within a turn
    }
    // With a crash, level-complete or pause screen up the wheels are no longer checked; otherwise
    // each step spent behind the dialog would run the check again.
    if (!LevelScreens::get().isCanvasActive(canvasList::GameOverCanvas) &&
        !LevelScreens::get().isCanvasActive(canvasList::LevelUpCanvas) &&
        !LevelScreens::get().isCanvasActive(canvasList::PausedCanvas))
        checkWheelCollision();
}

// Applies the roll that fixedUpdate gathered since the last draw and sets it back to 0, so no
// degree is applied twice however steps and frames fall.
void MainScript::refreshView() {
    const VehicleClass* car = activeCar();
    if (!car) return;
    // Only the meshes of the car now driven: one rolled before a change of car may be gone.
    const tv::GameObject* meshes[4] = {car->frontRightWheelMesh, car->backRightWheelMesh, car->frontLeftWheelMesh,
                                       car->backLeftWheelMesh};
    // The mesh list above has to keep the order of the wheel list in fixedUpdate. With another
    // order the pointers would differ and the wheels would stop turning on screen.
    for (size_t i = 0; i < 4; ++i) {
        WheelRoll& roll = wheelRolls_[i];
        // The remembered pointer is compared with the current car's mesh before it is followed, so
        // one left from another car is never used.
        if (!roll.mesh || roll.mesh != meshes[i] || roll.degrees == 0) continue;
        tv::Transform& t = roll.mesh->transform();
        // Multiplying on the right turns the wheel about its own axle, whatever way the steering
        // has turned it.
        t.setLocalRotation(t.localRotation() * tv::angleAxis(roll.degrees, vec3(1, 0, 0)));
        roll.degrees = 0;
    }
}

// ---------------------------------------------------------------- the frame

void MainScript::keyboard() {
    const auto live = [](const ButtonLongPress* pedal) { return pedal && pedal->isActiveAndEnabled(); };
    KeyDriving::Pedals pedals;
    pedals.onGame = GameState::current().session.currentScreen == ScreenList::GameScreen;
    pedals.gasLive = live(gasPedalButton);
    pedals.brakeLive = live(brakePedalButton);
    // The keys use the hold times of the screen pedals, so both turn from a click into a hold
    // alike; without a button the default in Pedals stays.
    if (gasPedalButton) pedals.gasHoldTime = gasPedalButton->holdTime;
    if (brakePedalButton) pedals.brakeHoldTime = brakePedalButton->holdTime;
    const VehicleClass* car = activeCar();
    // Counts speed in any direction, unlike the gear button, which looks only along the car. A
    // missing car or body counts as standing.
    pedals.standing = !car || !car->carBody || glm::length(car->carBody->velocity()) < KeyDriving::kStandingBelow;
    keyDriving_.frame(tv::World::current().input(), keys, pedals, tv::World::current().time());
    if (keyDriving_.brakeWentDown()) invoke("unlatchGasPedal", 0);
    // Written every frame, so the wheel also hears when the steering keys are let go.
    if (VehicleClass* car = activeCar(); car && car->StrWheel) car->StrWheel->keyboardSteer = keyDriving_.steer();
    if (keyDriving_.gearPressed()) onGearClicked();
    if (keyDriving_.cameraPressed()) LevelScreens::get().changeCamera();
    if (keyDriving_.pausePressed()) pauseBtnEvent();
}

void MainScript::cameraOrbit() {
    tv::Input& in = tv::World::current().input();
    if (in.touchCount() < 1 || GameState::current().level.fraction < 1) return;
    // With two or more touches the second one steers the camera, which leaves the first free to
    // hold a pedal.
    const tv::Touch& t = in.getTouch(in.touchCount() >= 2 ? 1 : 0);
    // Whether the finger is over the UI is a hit test of every screen: asked only when it decides.
    const auto overUi = [&t] {
        tv::EventSystem* es = tv::EventSystem::current();
        return es && es->isPointerOverGameObject(t.fingerId);
    };
    if (t.phase == tv::TouchPhase::Began) {
        // Decided once, when the finger lands, and kept for the whole drag: one that began on a
        // control stays blocked after it slides off.
        GameState::current().level.canBlockDrag = overUi();
    } else if (t.phase == tv::TouchPhase::Moved) {
        // The hit test stands last, so it is skipped whenever the drag is blocked already or the
        // camera is in another mode.
        if (GameState::current().level.canBlockDrag || GameState::current().session.currentCameraMode != CameraModes::Default || overUi()) return;
        GameState::current().level.camDragDist = t.deltaPosition.x;
        VehicleClass* car = activeCar();
        // The camera circles the car about the vertical axis by a tenth of the sideways movement:
        // a move of 50 turns it by 5.
        if (GameState::current().objects.MainCamera && GameState::current().level.playerCar && car && car->carBody)
            GameState::current().objects.MainCamera->transform().rotateAround(GameState::current().level.playerCar->transform().position(), vec3(0, 1, 0),
                                                             GameState::current().level.camDragDist / 10);
    }
}

void MainScript::update() {
    if (GameState::current().session.vehicleChanging) return;
    FailureFeedback::update(tv::World::current().time());
    ShowMe::update(tv::World::current().time());
    keyboard();
    // While a rewarded video plays, the back key is the video's (it closes it).
    const bool videoUp = ServiceManagers::current().ad_MGR && ServiceManagers::current().ad_MGR->isShowing();
    if (tv::World::current().input().backKeyDown() && !videoUp) {
        // On an end screen the key leaves for the level grid, unless the stars are still being
        // counted; on the pause screen it resumes and in play it pauses. On other screens it does
        // nothing here.
        switch (GameState::current().session.currentScreen) {
            case ScreenList::GameOverScreen:
            case ScreenList::LevelUpScreen: gotoLvlSelectScreen(); break;
            case ScreenList::PausedScreen: resumeBtnEvent(); break;
            case ScreenList::GameScreen: pauseBtnEvent(); break;
            default: break;
        }
    }
    // The touch rule only keeps a drag that began on a control from orbiting the camera; the level clock
    // counts every played frame, steering or not.
    cameraOrbit();
    // The clock stops under the same three dialogs as the wheel check, and under the rating screen
    // as well.
    if (!LevelScreens::get().isCanvasActive(canvasList::GameOverCanvas) &&
        !LevelScreens::get().isCanvasActive(canvasList::LevelUpCanvas) &&
        !LevelScreens::get().isCanvasActive(canvasList::PausedCanvas) &&
        !LevelScreens::get().isCanvasActive(canvasList::RateItCanvas))
        calculateTime();
}

// ---------------------------------------------------------------- pause, resume, leaving

void MainScript::pauseBtnEvent() {
    VehicleClass* car = activeCar();
    // The speed has to be read before the body is made kinematic below, as resumeBtnEvent gives it
    // back from here. A car without a body saves zero.
    GameState::current().level.savedVelocity = car && car->carBody ? car->carBody->velocity() : vec3(0.0f);
    LevelScreens::get().hideCanvas(canvasList::GameCanvas);
    LevelScreens::get().showCanvas(canvasList::PausedCanvas);
    GameState::current().session.currentScreen = ScreenList::PausedScreen;
    if (car && car->carBody) car->carBody->setKinematic(true);
}

void MainScript::onApplicationPause(bool paused) {
    // Pauses only when a level is being played, so another screen is not covered by the pause
    // dialog. Coming back to the application does nothing: the player resumes by hand.
    if (paused && !GameState::current().session.vehicleChanging && GameState::current().session.currentScreen == ScreenList::GameScreen) pauseBtnEvent();
}

void MainScript::resumeBtnEvent() {
    LevelScreens::get().hideCanvas(canvasList::PausedCanvas);
    LevelScreens::get().showCanvas(canvasList::GameCanvas);
    GameState::current().session.currentScreen = ScreenList::GameScreen;
    if (VehicleClass* car = activeCar(); car && car->carBody) {
        // The body is made dynamic first, since a kinematic one does not answer to a push. The
        // saved speed is then added, so a car paused at 4 m/s drives on at 4 m/s.
        car->carBody->setKinematic(false);
        car->carBody->addVelocityChange(GameState::current().level.savedVelocity);
    }
}

void MainScript::onMenuBtnClicked() {
    FailureFeedback::clear();
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    GameState::current().session.currentScreen = ScreenList::HomeScreen;
    // Taken from the record before headersChanged, so the session's coin count is already current
    // when the totals are shown anew.
    GameState::current().session.CoinCount = LevelScreens::get().coinCount();
    LevelScreens::get().headersChanged();
    // The camera must come off the car before the scene changes and the cars are hidden, or it
    // would go with its parent.
    if (GameState::current().objects.MainCamera) GameState::current().objects.MainCamera->setParent(nullptr, true);
    LevelScreens::get().showCanvas(canvasList::MainMenuCanvas);
    LevelScreens::get().hideCanvas(canvasList::LevelUpCanvas);
    LevelScreens::get().hideCanvas(canvasList::GameOverCanvas);
    LevelScreens::get().hideCanvas(canvasList::PausedCanvas);
    LevelScreens::get().hideCanvas(canvasList::GameCanvas);
    LevelScreens::get().hideCanvas(canvasList::SwipeTutorialCanvas);
    tv::World::current().loadScene("HomeScreen");
    VehicleManager::hideAllVehicle();
    if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(false);
    // Switches off the level's work until the next activation, when onEnable finds playerCar set,
    // seats the chosen car and resets it.
    setEnabled(false);
    resetLevelTime();
    // A daily challenge goes back to its own list: the home menu shown above is swapped for it,
    // and currentScreen is set a second time to match.
    if (GameState::current().session.isPlayingDailyChallenge) {
        LevelScreens::get().hideCanvas(canvasList::MainMenuCanvas);
        LevelScreens::get().showCanvas(canvasList::DailyChallengeCanvas);
        GameState::current().session.currentScreen = ScreenList::DailyChallengeScreen;
    }
}

void MainScript::gotoLvlSelectScreen() {
    if (LevelScreens::get().levelCompleteCounting()) return;  // the level-complete screen is still counting its stars
    FailureFeedback::clear();
    // A daily challenge has no level grid: the back key returns to the challenge list, as the menu button does.
    if (GameState::current().session.isPlayingDailyChallenge) {
        onMenuBtnClicked();
        return;
    }
    GameState::current().session.currentScreen = ScreenList::LevelSelectScreen;
    // Set before loadScene below, so that it is already in place for whatever runs when the scene
    // loads.
    GameState::current().session.showLevelSelectCanvasOnLoad = true;
    if (GameState::current().objects.MainCamera) GameState::current().objects.MainCamera->setParent(nullptr, true);
    MenuState::playOneShot(GameState::current().objects.SoundClip, 1);
    LevelScreens::get().showCanvas(canvasList::LevelSelectCanvas);
    LevelScreens::get().hideCanvas(canvasList::MainMenuCanvas);
    LevelScreens::get().hideCanvas(canvasList::LevelUpCanvas);
    LevelScreens::get().hideCanvas(canvasList::GameOverCanvas);
    LevelScreens::get().hideCanvas(canvasList::PausedCanvas);
    LevelScreens::get().hideCanvas(canvasList::GameCanvas);
    tv::World::current().loadScene(0);
    if (GameState::current().objects.PlayerCar) GameState::current().objects.PlayerCar->setActive(false);
    setEnabled(false);
}

// ---------------------------------------------------------------- contacts

void CarContactRelay::onCollisionEnter(const tv::Contact& contact) {
    MainScript* m = MainScript::instance();
    // Passes a contact on only if it belongs to the car being driven and the controller is active,
    // so bumps of other cars, or after the level was left, do not count.
    if (m && m->isActiveAndEnabled() && gameObject() == GameState::current().level.playerCar) m->onCarContact(contact);
}

// ---------------------------------------------------------------- automation

nlohmann::ordered_json carStateJson() {
    nlohmann::ordered_json j;
    VehicleClass* car = MainScript::activeCar();
    // Without a car the result is a JSON null, not an object, so a reader has to test for that
    // before asking for keys.
    if (!car || !GameState::current().level.playerCar) return j;
    auto arr = [](vec3 v) { return nlohmann::ordered_json::array({v.x, v.y, v.z}); };
    j["name"] = GameState::current().level.playerCar->name();
    j["active"] = GameState::current().level.playerCar->activeInHierarchy();
    j["position"] = arr(GameState::current().level.playerCar->transform().position());
    j["heading"] = arr(GameState::current().level.playerCar->transform().forward());
    const bool k = car->carBody && car->carBody->isKinematic();
    j["velocity"] = arr(car->carBody ? car->carBody->velocity() : vec3(0.0f));
    j["kinematic"] = k;
    const MainScript* m = MainScript::instance();
    // Without a controller the gear reads "Forward".
    j["gear"] = m && m->currentgear == currentgear::Reverse ? "Reverse" : "Forward";
    j["steerAngle"] = car->frontRightWheel ? car->frontRightWheel->steerAngle() : 0.0f;
    j["wheelAngle"] = car->StrWheel ? car->StrWheel->GetAngle() : 0.0f;
    // A missing wheel is reported with zero torques, so all four entries are there for any car.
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
    if (GameState::current().objects.MainScriptOBJ)
        if (auto* m = GameState::current().objects.MainScriptOBJ->getComponent<MainScript>()) {
            const DriverInput in = m->input();
            j["gasPedalStatus"] = in.gas.status;
            j["breakPedalStatus"] = in.brake.status;
        }
    const auto tilt = [](const tv::GameObject* pedal) { return pedal ? pedal->transform().eulerAngles().x : 0.0f; };
    j["gasPedalTilt"] = tilt(m ? m->gasPedal : nullptr);
    j["brakePedalTilt"] = tilt(m ? m->brakePedal : nullptr);
    // The level's own clock, which calculateTime keeps per frame, not the step count behind
    // levelClock().
    j["clock"] = GameState::current().level.totalLevelStartSeconds;
    j["star"] = GameState::current().level.currLvlStar;
    return j;
}

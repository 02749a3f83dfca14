#pragma once
// MainScript: the level controller. One instance lives on the persistent
// "MainScript" object; it is enabled while a level scene is played and
// disabled in the menus. While enabled it seats the active car at the start
// pose, plays the opening camera sweep (the car frozen for 1/3 s), turns the
// pedal and gear states into wheel torques and the steering-wheel angle into
// the front wheels' steer angle every physics step, handles the back key, the
// camera orbit and the level clock every frame, pauses and resumes, and leaves
// the level. How a level ends (crash, time-out, parking), retry, skip and next
// level are in MainScriptOutcomes.cpp.
//
// Whoever drives, the car takes one DriverInput a physics step: the on-screen
// pedals' statuses (gasPedalStatus, breakPedalStatus, set by the pedals'
// events) and the keys' pedals (KeyDriving) together, the steering wheel's
// angle, the gear and the handbrake (input). drive() works the car from that
// value alone; the pedals' pictures tilt after it (showPedals).
//
// The keys: Up/W hold the gas, Down/S the brake (each living the on-screen
// pedal's life of click, hold and release), Left/A and Right/D turn the
// on-screen wheel, Space/Tab work the gear button and C the camera button.
// Shift holds the handbrake: the rear wheels locked, the engine's pull off
// them, as long as it is held (it holds the car on a slope).
#include <array>
#include <functional>
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "play/DriverInput.h"
#include "play/KeyBindings.h"
#include "play/KeyDriving.h"
#include "play/LevelOutcome.h"

namespace tv {
class Button;
class GameObject;
class Image;
struct Sprite;
class RigidbodyComponent;
}  // namespace tv
class ButtonLongPress;
class LevelScreens;
class VehicleClass;

class MainScript : public tv::Component {
    TV_COMPONENT(MainScript)
public:
    MainScript();
    ~MainScript() override;
    void onEnable() override;
    void start() override;
    void update() override;
    void fixedUpdate() override;
    // The wheels' meshes turn by what they rolled since they were last drawn.
    void refreshView() override;
    void onDisable() override;
    // Going to the background in the middle of a drive opens the pause menu, so that the player comes
    // back to a paused level rather than a car already rolling.
    void onApplicationPause(bool paused) override;

    // ---- per instance ----
    int gasPedalStatus = 0;    // buttonStatus
    int breakPedalStatus = 0;  // buttonStatus
    std::function<void(int)> rewardedVideoAction;
    std::function<void()> saveGameAction;
    LevelScreens* ms = nullptr;  // the screens around the level
    Award lastAward;             // what the last parked run earned (levelUp settles it), for its screen
    KeyBindings keys;            // the keys the player drives with (the settings change them)
    // The game screen's controls, found under it at the first set-up: the pedals' hold buttons and
    // their pictures, the gear box's button and picture with its two pictures, and the gear it is in.
    ButtonLongPress* gasPedalButton = nullptr;
    ButtonLongPress* brakePedalButton = nullptr;
    tv::Button* gearBoxButton = nullptr;
    tv::GameObject* gasPedal = nullptr;
    tv::GameObject* brakePedal = nullptr;
    tv::GameObject* gearBox = nullptr;
    tv::Image* gearBoxImg = nullptr;
    const tv::Sprite* fw_gearBoxSprite = nullptr;
    const tv::Sprite* rv_gearBoxSprite = nullptr;
    int currentgear = currentgear::Forward;

    // The gas's pull on each rear wheel, the brake's first bite and its full hold (N·m), the handbrake's.
    static constexpr float kGasTorque = 300;
    static constexpr float kBrakeBite = 150;
    static constexpr float kBrakeHold = 1000;
    static constexpr float kHandbrakeTorque = 2000;
    // The handbrake is held (a key).
    bool handbrakeHeld() const { return keyDriving_.handbrake(); }
    // What the driver does to the car now: the on-screen controls and the keys together.
    DriverInput input() const;
    // The brake pedal (by either hand) or the handbrake holds the car.
    bool braking() const;
    // One physics step of the car, driven by `in` alone: the pedals' torques and the lights, the
    // handbrake, the front wheels' steering.
    void drive(const DriverInput& in);
    // Physics steps played since the car was seated (only while the level is in front, not paused, not
    // over): the clock the moving obstacles keep to.
    int stepsPlayed = 0;
    // A level of several bays is parked in order: the bay that counts now (1 first); the last parks the car.
    int bayStage = 1;

    // ---- level driving ----
    void resetVehicle();
    void resetGame();
    void setForwardGear();
    void onGearClicked();
    void onGasPedalClicked();
    void onGasPedalPressed();
    void onGasPedalReleased();
    void onBrakePedalClicked();
    void onBrakePedalPressed();
    void onBrakePedalReleased();
    void onGasPedalReset();
    void onBrakePedalReset();
    void pauseBtnEvent();
    void resumeBtnEvent();
    void onMenuBtnClicked();
    void gotoLvlSelectScreen();
    void hideSwipeTutorialCanvas();

    // ---- outcomes ----
    void onCarContact(const tv::Contact& contact);
    // Whether a touch of this parking spot parks the car: only once its bay counts the car stopped in the lines.
    static bool spotSettled(const tv::GameObject* spot);
    void checkWheelCollision();
    void onCollisionWithObstacles();
    void calculateTime();
    void onTimeExceeded();
    static void resetLevelTime();
    // The game screen's three star pictures that empty as the level's clock runs (null where missing),
    // found under the screen where they are used.
    static std::array<tv::Image*, 3> gameScreenStars();
    void levelUp();
    void retryBtn();
    void skipThisLevel();
    void confirmSkipThisLevel(int val);
    void proceedToNextlevel();

    // The skip offer: whether the game-over screen's skip button is interactable.
    static bool canOfferSkip(bool haveAdManager, bool videoReady, int retryCount, int pack, int level);
    // The level clock's star step for count t and rating r: the running star's
    // index (1..3, 4 or more = time up) and its fill.
    struct StarState {
        int index;
        float fill;
    };
    static StarState starForCount(int t, int rating);
    // The gear rule: the gear after a press of the gear button while the car moves at `speed` (m/s)
    // along the way it faces (negative when rolling backwards).
    static int gearAfterPress(int gear, float speed);

    // The level's own clock (s): the steps played on the controller, 0 without one.
    static double levelClock();
    // A bay that is not the level's last has had the car stopped in it: the next bay counts from now.
    void bayReached(int stage);

    // The gear box is in reverse (false with no level controller).
    static bool reversing();
    // The active car's record (null when none).
    static VehicleClass* activeCar();
    // The controller on the MainScript object, or null.
    static MainScript* instance();

private:
    void wireEvents();
    void seatActiveCar();
    // The pedals' pictures tilt while pressed and come back when let go.
    void showPedals(const DriverInput& in);
    // The step took the pedals: a release has done its work, on every hand.
    void pedalsTaken();
    void driveTorque(int gear, float amount);
    void tiltPedal(tv::GameObject* pedal, float tilt);
    void lightsOn(bool on);
    void lightSprite(const tv::Sprite* s);
    void stopCar();
    void freezeSteering();
    void reportLevelEvent(const char* key);
    void showGameOver(const char* heading1, const char* heading2, int fontSize);
    void keyboard();
    void cameraOrbit();
    void loadLevelScene();
    bool wired_ = false;
    KeyDriving keyDriving_;
    bool handbrakeWas_ = false;
    // A front wheel's pivot turned to a steering angle: the rotation it had, the angle, and the rotation
    // that gave. While the wheel is held still the pivot comes back with the same rotation every step, and
    // the turn it gets is the one worked out before.
    struct PivotTurn {
        tv::quat from{0, 0, 0, 0};
        float angle = 0;
        tv::quat to{1, 0, 0, 0};
    };
    PivotTurn pivotTurns_[2];
    // How far each wheel's mesh has rolled (degrees about its own x axis) since it was last drawn.
    struct WheelRoll {
        tv::GameObject* mesh = nullptr;
        float degrees = 0;
    };
    WheelRoll wheelRolls_[4];
    tv::GameObject* crashedInto_ = nullptr;  // what the car touched, for the crash's mark
};

// The car's contacts reach the level controller through this relay on the car object.
class CarContactRelay : public tv::Component {
    TV_COMPONENT(CarContactRelay)
public:
    void onCollisionEnter(const tv::Contact& contact) override;
};

// The car's state for the automation's `print car`.
#include <nlohmann/json_fwd.hpp>
nlohmann::ordered_json carStateJson();

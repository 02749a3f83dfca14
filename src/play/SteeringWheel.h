#pragma once
// SteeringWheel: the on-screen steering wheel's control. One sits on every car
// object; all of them point at the same picture, the game screen's
// "SteeringWheel" image. While a finger holds the picture the control follows
// it around the picture's centre and accumulates the turned angle (more than
// one full turn, clamped to ±maxAngle); released, the wheel springs back to the
// centre by wheelFreeSpeed degrees a physics step. The level controller turns
// the front wheels by a tenth of GetAngle().
//
// The keyboard turns the same wheel: keyboardSteer (−1 left, +1 right, set by
// the level controller from the arrow keys) turns it while no finger holds it,
// under the same Interactable, canTurn and clamp rules. A key turns gently at
// first (keyboardStartSpeed degrees a step, so a short tap trims the wheel) and
// faster the longer it is held, up to keyboardTurnSpeed; let go, the wheel stays
// where the keys left it, so a person can hold half lock without holding a key.
// A key that brings the wheel back through the centre stops it there and starts
// gently again (after keyboardCentreSteps steps of pause, none by default), so
// the wheel slows where the car runs straight. A finger that
// takes the wheel and lets go makes it spring back as always.
//
// Each car has its own lock: the template's maxAngle is the car's full lock
// for the Casual driving type (`lock`), and Simulation takes 430/500 of it, so
// a car of 500 turns 500 or 430 and a car of a sharper lock keeps its edge in
// either. setDrivingType writes maxAngle from the lock (in whole degrees).
//
// The component also carries the car's star rating and price (noOfStars,
// carCost), read by the car registration.
#include "platform/Component.h"
#include "platform/Math.h"

#include <cmath>
#include <string>

namespace tv {
class Image;
class RectTransform;
class EventTrigger;
class Text;
}  // namespace tv

class SteeringWheel : public tv::Component {
    TV_COMPONENT(SteeringWheel)
public:
    void load(const nlohmann::json& j) override;
    void start() override;
    void fixedUpdate() override;

    tv::Image* steeringWheel = nullptr;
    float maxAngle = 500;
    float lock = 500;  // the template's maxAngle: the car's full lock when driving Casual
    static constexpr float kSimulationShare = 430.0f / 500.0f;
    void setDrivingType(bool simulation) { maxAngle = simulation ? std::round(lock * kSimulationShare) : lock; }
    float wheelFreeSpeed = 10;
    float centerDeadZoneRadius = 5;
    float defaultAlpha = 1, activeAlpha = 1;
    bool Interactable = true;
    bool canTurn = true;
    int noOfStars = 0;
    int carCost = 0;
    tv::RectTransform* wheelRect = nullptr;
    float wheelAngle = 0;
    bool isHold = false;
    float wheelTempAngle = 0;
    float wheelNewAngle = 0;
    tv::vec2 wheelCenter{0};
    tv::vec2 touchPos{0};
    tv::EventTrigger* eventTrigger = nullptr;

    float keyboardSteer = 0;
    float keyboardStartSpeed = 3;    // degrees a step when a key goes down
    float keyboardTurnSpeed = 12;     // degrees a step once a key has been held a while
    float keyboardRamp = 0.4f;      // degrees a step added per step held
    int keyboardCentreSteps = 0;    // a pause at the centre, in steps (a car template may ask for one)
    // Key state: steps the current key has been held, the pause left at the
    // centre, and whether the keys (not a finger) turned the wheel last.
    int keyHeldSteps = 0;
    int keyCentrePause = 0;
    bool keysLeftWheel = false;

    void resetWheelRect();
    void resetWheel();
    float GetAngle() const { return wheelAngle; }
    float GetInput() const;
    bool isPressed() const { return isHold; }

    // The turning step (what every physics step runs).
    void turningStep();
    // Adds the pointer listeners to the picture's event trigger (once per picture).
    void addListeners();

    // Direction of a finger at `pos` seen from `center`: the unsigned angle in
    // degrees (0 to 180) from the screen's up direction.
    static float fingerDirection(tv::vec2 center, tv::vec2 pos);

    void pointerDown(tv::vec2 pos);
    void pointerDrag(tv::vec2 pos);
    void pointerRelease();
};

// A debug overlay: shows a control's input, angle and hold state as text.
class DebugInfo : public tv::Component {
    TV_COMPONENT(DebugInfo)
public:
    void update() override;
    tv::Text* debugText = nullptr;
    SteeringWheel* steeringWheelController = nullptr;
    // The text the overlay shows for a control.
    static std::string describe(const SteeringWheel& w);
};

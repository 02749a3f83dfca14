/*
 * Turns a finger's drag or held steering keys into one wheel angle, which GetInput() gives out as
 * a fraction of the lock. The pointer handlers only note where the finger is and whether it holds;
 * turningStep() does the turning, once per fixed step, and rotates the picture to match. A finger
 * takes precedence over the keys.
 */
#include "play/SteeringWheel.h"

#include <cmath>
#include <sstream>

#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/ui/Widgets.h"

void SteeringWheel::load(const nlohmann::json& j) {
    tv::field::get(j, "maxAngle", maxAngle);
    lock = maxAngle;
    tv::field::get(j, "wheelFreeSpeed", wheelFreeSpeed);
    tv::field::get(j, "centerDeadZoneRadius", centerDeadZoneRadius);
    tv::field::get(j, "defaultAlpha", defaultAlpha);
    tv::field::get(j, "activeAlpha", activeAlpha);
    tv::field::get(j, "noOfStars", noOfStars);
    tv::field::get(j, "carCost", carCost);
    tv::field::get(j, "keyboardStartSpeed", keyboardStartSpeed);
    tv::field::get(j, "keyboardTurnSpeed", keyboardTurnSpeed);
    tv::field::get(j, "keyboardRamp", keyboardRamp);
    tv::field::get(j, "keyboardCentreSteps", keyboardCentreSteps);
}

void SteeringWheel::start() {
    resetWheelRect();
    addListeners();
}

void SteeringWheel::resetWheelRect() {
    wheelRect = steeringWheel ? steeringWheel->gameObject()->getComponent<tv::RectTransform>() : nullptr;
    // The centre is kept in screen coordinates, so this must run again if the wheel's picture
    // moves.
    if (wheelRect) wheelCenter = wheelRect->screenRect().center();
}

void SteeringWheel::addListeners() {
    if (!steeringWheel) return;
    tv::GameObject* pic = steeringWheel->gameObject();
    auto* trigger = pic->getComponent<tv::EventTrigger>();
    if (!trigger) trigger = pic->addComponent<tv::EventTrigger>();
    // A second call for the same picture stops here, or every event would be handled twice.
    if (trigger == eventTrigger) return;
    eventTrigger = trigger;
    trigger->add(tv::PointerKind::Down, [this](tv::PointerEvent& e) {
        e.used = true;
        pointerDown(e.position);
    });
    trigger->add(tv::PointerKind::Drag, [this](tv::PointerEvent& e) {
        e.used = true;
        pointerDrag(e.position);
    });
    // Sliding off the picture lets go too, and later drags don't take hold again without a new
    // press.
    for (tv::PointerKind k : {tv::PointerKind::EndDrag, tv::PointerKind::Up, tv::PointerKind::Exit})
        trigger->add(k, [this](tv::PointerEvent&) { pointerRelease(); });
}

void SteeringWheel::pointerDown(tv::vec2 pos) {
    isHold = true;
    touchPos = pos;
    // The direction at the press is the reference, so taking hold doesn't make the wheel jump.
    wheelTempAngle = fingerDirection(wheelCenter, touchPos);
}

void SteeringWheel::pointerDrag(tv::vec2 pos) { touchPos = pos; }

void SteeringWheel::pointerRelease() { isHold = false; }

void SteeringWheel::resetWheel() {
    wheelAngle = wheelTempAngle = wheelNewAngle = 0;
    keyHeldSteps = keyCentrePause = 0;
    keysLeftWheel = false;
}

float SteeringWheel::GetInput() const {
    // Rounded to hundredths: 100 degrees of a 360 lock is 0.2778, given as 0.28.
    return static_cast<float>(std::nearbyint(static_cast<double>(wheelAngle) / maxAngle * 100.0) / 100.0);
}

// The angle runs from 0 to 180 without a sign: (1, 0) and (-1, 0) both give 90, so the caller must
// look at the side. The clamp keeps rounding errors within what acos accepts.
float SteeringWheel::fingerDirection(tv::vec2 center, tv::vec2 pos) {
    const tv::vec2 v = pos - center;
    const float len = glm::length(v);
    if (len <= 0) return 0;
    const float c = std::clamp(v.y / len, -1.0f, 1.0f);  // cos of the angle to (0, 1)
    return glm::degrees(std::acos(c));
}

void SteeringWheel::fixedUpdate() { turningStep(); }

void SteeringWheel::turningStep() {
    if (!canTurn) return;
    const float keyDir = keyboardSteer > 0 ? 1.0f : keyboardSteer < 0 ? -1.0f : 0.0f;
    if (keyDir == 0 || isHold) keyHeldSteps = keyCentrePause = 0;
    if (isHold) {
        keysLeftWheel = false;
        if (Interactable) {
            wheelNewAngle = fingerDirection(wheelCenter, touchPos);
            // Near the centre a tiny move swings the direction widely, so it isn't counted. The
            // reference below still follows, so leaving the zone causes no jump.
            if (glm::length(touchPos - wheelCenter) > centerDeadZoneRadius) {
                const float d = wheelNewAngle - wheelTempAngle;
                // Going from 80 to 90 on the right adds 10; going from 90 to 80 on the left adds
                // 10 as well, since both turn the same way round.
                wheelAngle += touchPos.x > wheelCenter.x ? d : -d;
            }
            wheelAngle = std::clamp(wheelAngle, -maxAngle, maxAngle);
            wheelTempAngle = wheelNewAngle;
        }
    } else if (keyDir != 0 && Interactable) {
        keysLeftWheel = true;
        if (keyCentrePause > 0) {
            --keyCentrePause;
        } else {
            // With a start speed of 1, a ramp of 0.5 and a top speed of 2, the steps are 1, 1.5,
            // 2, 2.
            const float speed = std::min(keyboardTurnSpeed, keyboardStartSpeed + keyboardRamp * static_cast<float>(keyHeldSteps));
            ++keyHeldSteps;
            // From 2, a step of -3 gives -1; the product is negative, so the wheel stops at 0. A
            // start from exactly 0 is left out, or the keys could never move the wheel off centre.
            const float before = wheelAngle;
            wheelAngle = std::clamp(wheelAngle + keyDir * speed, -maxAngle, maxAngle);
            // Coming back through the centre: stop there a moment, and start gently again after it.
            if (before != 0 && before * wheelAngle <= 0) {
                wheelAngle = 0;
                keyCentrePause = keyboardCentreSteps;
                keyHeldSteps = 0;
            }
        }
    } else if (keysLeftWheel && keyDir == 0) {
        // Let go of the keys: the wheel stays where they left it.
    } else if (wheelAngle != 0) {
        // Less than one step from the centre, the wheel goes straight to 0 instead of swinging
        // past it.
        if (std::abs(wheelFreeSpeed) > std::abs(wheelAngle)) {
            wheelAngle = 0;
            return;  // the picture catches up at the next step
        }
        wheelAngle += wheelAngle > 0 ? -wheelFreeSpeed : wheelFreeSpeed;
    }
    if (wheelRect) wheelRect->transform().setLocalEulerAngles({0, 0, -wheelAngle});
}

std::string DebugInfo::describe(const SteeringWheel& w) {
    std::ostringstream o;
    o << "Input value: " << w.GetInput() << " Angle value: " << w.GetAngle()
      << " Pressed: " << (w.isPressed() ? "True" : "False");
    return o.str();
}

void DebugInfo::update() {
    if (!debugText) debugText = gameObject()->getComponentInChildren<tv::Text>();
    if (debugText && steeringWheelController) debugText->text = describe(*steeringWheelController);
}

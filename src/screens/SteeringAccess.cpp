/*
 * Looks up the SteeringWheel on the car at each call and passes a settings change to it, so
 * callers need neither its header nor a kept pointer.
 */
#include "screens/SteeringAccess.h"

#include "platform/GameObject.h"
#include "play/SteeringWheel.h"

namespace menu {

void setWheelMaxAngle(tv::GameObject* car, float maxAngle) {
    if (SteeringWheel* wheel = car ? car->getComponent<SteeringWheel>() : nullptr) wheel->maxAngle = maxAngle;
}

void resetWheelRect(tv::GameObject* car) {
    if (SteeringWheel* wheel = car ? car->getComponent<SteeringWheel>() : nullptr) wheel->resetWheelRect();
}

}  // namespace menu

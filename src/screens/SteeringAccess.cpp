/*
 * Passes two settings calls on to the SteeringWheel component of a car, so that callers need not
 * include the wheel's own header.
 */
#include "screens/SteeringAccess.h"

#include "platform/GameObject.h"
#include "play/SteeringWheel.h"

namespace menu {

void setDrivingType(tv::GameObject* car, bool simulation) {
    if (SteeringWheel* wheel = car ? car->getComponent<SteeringWheel>() : nullptr) wheel->setDrivingType(simulation);
}

void resetWheelRect(tv::GameObject* car) {
    if (SteeringWheel* wheel = car ? car->getComponent<SteeringWheel>() : nullptr) wheel->resetWheelRect();
}

}  // namespace menu

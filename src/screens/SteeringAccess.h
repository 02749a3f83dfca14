#pragma once
// The two things the settings change on a car's steering-wheel control: its
// largest angle (the driving type: the car's own lock, or less of it for Simulation) and the rectangle it reads touches from (after
// the wheel moved to the other side of the screen). Both do nothing for an
// empty car or a car without the control.
namespace tv {
class GameObject;
}

namespace menu {
void setDrivingType(tv::GameObject* car, bool simulation);
void resetWheelRect(tv::GameObject* car);
}  // namespace menu

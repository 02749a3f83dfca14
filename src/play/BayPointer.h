#pragma once
// BayPointer: where to go. On the game screen, while the bay the car is nearest
// to (in a level of several bays, the one due now) is out of the camera's view
// (behind the car at the start of some levels, or off to a side), an arrow at the edge of the screen ("BayArrow") points the
// way to it; once the bay is in view (its middle well inside the screen, or all
// of it on the screen), or the car is near it (the picture from above, BayView,
// shows the rest), the arrow goes. Only the screen shows it: it is placed when a
// frame is drawn or looked at.
#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {
class GameObject;
}

class BayPointer : public tv::Component {
    TV_COMPONENT(BayPointer)
public:
    void refreshView() override;

    // Whether a point at `eye` (camera space: x right, y up, z ahead) is well inside a view whose half angles
    // have the tangents `tanHalf`; when it is not, `toward` is the direction on the screen to turn to (unit
    // length; down the screen for a point straight behind).
    static bool inView(tv::vec3 eye, tv::vec2 tanHalf, tv::vec2& toward);
    // Whether every one of the points (camera space) lies on the screen: a bay whose four corners do is in
    // view even when it is small and far up near the top edge, its middle past kEdge.
    static bool allOnScreen(const tv::vec3* eye, size_t n, tv::vec2 tanHalf);

private:
    tv::GameObject* arrow_ = nullptr;
};

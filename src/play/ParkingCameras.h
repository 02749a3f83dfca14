#pragma once
// ParkingCameras: camera help for parking, on the game screen. Every frame of a
// level (after the opening sweep):
//   - in the "Far Top" mode the camera looks straight down from high enough to
//     frame the car and the nearest bay together (the car's forward up the screen);
//   - in reverse gear, with the rear view on (a desktop setting, on by default)
//     and the camera in its free-look mode, the camera sits over the car's tail
//     looking back, and guide lines on the ground show where the rear corners
//     will go: they bend with the steering, red close to the bumper, then amber,
//     then green. Out of reverse the free-look placement comes back.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {
class GameObject;
}

class ParkingCameras : public tv::Component {
    TV_COMPONENT(ParkingCameras)
public:
    void update() override;

    static constexpr int kDots = 12;         // per side
    static constexpr float kDotSpacing = 0.3f;

    // The ground point, in the car's frame (x to its right, z forward, from the rear axle), of a guide
    // line `side` metres to the right of the axle's middle after reversing `s` metres with the front
    // wheels turned `steerDeg` degrees (positive right) on a car of `wheelbase`.
    static tv::vec2 guidePoint(float side, float s, float steerDeg, float wheelbase);
    // The height above the middle of car and bay that frames both, for a span of `span` metres
    // on a screen of `aspect` (width / height) with a vertical field of view of `fovDeg`.
    static float overheadHeight(float span, float aspect, float fovDeg);

private:
    void showGuides(bool on);
    std::vector<tv::GameObject*> dots_;
    bool rearView_ = false;
};

#pragma once
// BayView: the last metre, seen from above. From the chase camera the car's own
// body hides its nose and the bay's far line; while the car is near its bay, a
// small top-down picture on the game screen ("BayView") shows the bay's lines
// and the car in them, turned as the camera looks (up the picture is ahead on
// the screen). Each edge of the car is green while it lies wholly inside the
// lines, amber while it crosses one and red while it is out, and drawn thicker
// when it is not inside, so the end still out can be told at a glance. The bay
// in the picture fills as the car stands there long enough to park. Only the screen shows it: it is
// placed when a frame is drawn or looked at, never in a game that draws nothing.
#include <array>

#include "platform/Component.h"
#include "platform/Math.h"
#include "play/ParkingBayArea.h"

namespace tv {
class GameObject;
class Image;
}  // namespace tv

class BayView : public tv::Component {
    TV_COMPONENT(BayView)
public:
    void refreshView() override;

    // Shown while any of the car is within this many metres of the bay's lines.
    static constexpr float kNear = 1.5f;

    // A point of a bay's frame in the picture: `right` and `ahead` are the screen's right and the way ahead
    // on it, as directions in the bay's frame (unit length); `scale` picture pixels a metre.
    static tv::vec2 toPicture(tv::vec2 inBay, tv::vec2 right, tv::vec2 ahead, float scale);

private:
    bool find();
    void placeBar(tv::GameObject* bar, tv::vec2 a, tv::vec2 b, float thickness, bool capped) const;
    tv::GameObject* view_ = nullptr;
    tv::GameObject* fill_ = nullptr;
    tv::GameObject* car_ = nullptr;
    std::array<tv::GameObject*, 4> lines_{};  // the bay's lines: left, right, rear, front of its frame
    std::array<tv::GameObject*, 4> edges_{};  // the car's edges: front, rear, left, right
    bool found_ = false;
};

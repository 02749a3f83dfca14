#pragma once
// The car's body leaning a little on its springs: the nose dips under braking and lifts when the car
// pulls away, and the body rolls toward the outside of a turn. It sits on the object that carries the
// body's meshes (a child of the car), turning that object only: the physics never sees it, so it
// follows the car when a frame is drawn or looked at, over the time since it last did.
#include "platform/Component.h"
#include "platform/Math.h"

class BodyLean : public tv::Component {
    TV_COMPONENT(BodyLean)
public:
    void onEnable() override { seen_ = false; }
    void refreshView() override;

    static constexpr float kPitchPerAcceleration = 0.3f;  // degrees per m/s² along the car
    static constexpr float kRollPerAcceleration = 0.45f;  // degrees per m/s² across it
    static constexpr float kMostDegrees = 2.5f;
    static constexpr float kSettleSeconds = 0.18f;        // how quickly the lean follows

    // The lean (pitch, roll in degrees) one step on from `lean` toward what the accelerations call for.
    static tv::vec2 follow(tv::vec2 lean, float along, float across, float dt);

private:
    bool seen_ = false;
    double lastTime_ = 0;  // the game time it last followed the car at
    tv::vec3 lastVelocity_{0};
    tv::vec2 lean_{0};
};

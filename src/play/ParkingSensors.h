#pragma once
// ParkingSensors: the car's sounds and its parking sensors, on the game screen.
//   - Sensors: rays cast from the front and the rear bumper (three each: the
//     middle and the corners, a little above the ground) find the nearest
//     obstacle of the level (tagged "ColliderObjects") within kRange. The bumper
//     the car is moving toward beeps, the faster the nearer, and steadily within
//     kSteady; "FrontSensor" and "RearSensor" on the screen are bars that fill as
//     an obstacle nears either end.
//   - Reverse: a slow beep while reverse gear is in and the car moves.
//   - Engine: a hum whose pitch follows the back wheels' speed (grains of five
//     pitches, played one after another).
// Every sound goes through playOneShot, so the sound setting and the effects
// volume hold.
#include <array>
#include <cstdint>
#include <utility>

#include "platform/Component.h"
#include "platform/Math.h"

namespace tv {
class Image;
struct AudioClip;
class PhysicsWorld;
}

class ParkingSensors : public tv::Component {
    TV_COMPONENT(ParkingSensors)
public:
    void update() override;

    static constexpr float kRange = 2.0f;   // metres
    static constexpr float kSteady = 0.3f;  // metres: a steady tone below this
    // Seconds between beeps for an obstacle `d` metres off (none beyond the range: a negative value).
    static float beepInterval(float d);
    // Which engine grain (0..4) plays at a wheel speed of `rpm`.
    static int engineGrain(float rpm);
    // How full a sensor bar is for an obstacle `d` metres off.
    static float barFill(float d);

private:
    // The nearest obstacle ahead of the front bumper and behind the rear one (-1: none in range).
    std::pair<float, float> nearest() const;
    // What nearest() found last, and what it depends on: the physics step, the scene's objects and where
    // the car's body stands. A frame without a step (the game's frames outrun its steps) finds the same.
    struct Found {
        const tv::PhysicsWorld* physics = nullptr;
        uint64_t steps = 0, graph = 0;
        tv::mat4 body{0};
        tv::vec3 center{0}, size{0};
        std::pair<float, float> distances{-1, -1};
    };
    mutable Found found_;
    double nextBeep_ = 0, nextReverseBeep_ = 0, nextGrain_ = 0;
    std::array<const tv::AudioClip*, 5> grains_{};
    const tv::AudioClip* beep_ = nullptr;
    const tv::AudioClip* reverseBeep_ = nullptr;
    tv::Image* front_ = nullptr;
    tv::Image* rear_ = nullptr;
    bool loaded_ = false;
};

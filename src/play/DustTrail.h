#pragma once
// A little dust kicked up behind the car's rear wheels as it drives through the desert: soft see-through
// puffs that rise, spread and fade within a second, more the faster the car goes. Only at Medium and High
// graphics (at Low nothing: on a software renderer every see-through pixel counts) and only while the
// car moves; the dressing of a desert level adds it (play/SetDressing.h).
#include <array>

#include "platform/Component.h"

namespace tv {
class GameObject;
}

class DustTrail : public tv::Component {
    TV_COMPONENT(DustTrail)
public:
    void update() override;
    void onDisable() override;

    static constexpr int kPuffs = 16;
    static constexpr float kLife = 0.9f;       // seconds a puff lasts
    static constexpr float kMinSpeed = 1.0f;   // m/s: slower, the wheels raise none
    // Seconds between two puffs (from one rear wheel and then the other) at a speed, none below kMinSpeed.
    static float interval(float speed);
    // A puff `age` seconds old: how wide it has grown (m), how much of it shows and how high it has risen.
    struct Look {
        float size, alpha, rise;
    };
    static Look lookAt(float age);

private:
    struct Puff {
        tv::GameObject* object = nullptr;
        float age = kLife;
        float x = 0, z = 0;
    };
    std::array<Puff, kPuffs> puffs_{};
    float sinceLast_ = 0;
    int next_ = 0;
    bool left_ = false;
    tv::GameObject* newest_ = nullptr;
};

/*
 * Turns key states into pedal values with a small state machine each for gas and brake, and reads
 * steering, handbrake and the one-shot keys afresh each frame. frame() starts, times and ends
 * presses; stepped() follows a physics step, retires a release and brings the gas further in. A
 * release therefore waits for a step instead of vanishing with the next frame.
 */
#include "play/KeyDriving.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/World.h"

namespace {
// A span of the world's clock in its own ticks, so that a hold time ends in the frame a timed call would.
int64_t ticks(double seconds) { return std::llround(seconds * tv::World::kTicksPerSecond); }
}  // namespace

PedalInput PedalInput::either(const PedalInput& a, const PedalInput& b) {
    const auto rank = [](int s) {
        switch (s) {
            case buttonStatus::Pressed: return 3;
            case buttonStatus::Clicked: return 2;
            case buttonStatus::Released: return 1;
            default: return 0;
        }
    };
    // On equal ranks a wins, its amount included.
    return rank(b.status) > rank(a.status) ? b : a;
}

bool KeyDriving::Pedal::frame(bool down, bool onGame, bool live, float hold, double now, float from) {
    bool pressed = false;
    if (down && !held && onGame) {
        // Marked held even when the pedal is not live, so the key must come up before it can
        // press. Off the game screen it is not marked, so a key already down can still press once
        // that screen is in front.
        held = true;
        if (live) {
            value = {buttonStatus::Clicked, from};
            timing = true;
            downAt = now;
            holdTime = hold;
            pressed = true;
        }
    } else if (!down && held) {
        held = false;
        if (live) {
            timing = false;
            value.status = buttonStatus::Released;
        }
    }
    if (timing && ticks(now - downAt) >= ticks(holdTime)) value.status = buttonStatus::Pressed;
    return pressed;
}

void KeyDriving::frame(const tv::Input& in, const KeyBindings& keys, const Pedals& p, double now) {
    gas_.frame(keys.held(in, KeyAction::Gas), p.onGame, p.gasLive, p.gasHoldTime, now, p.standing ? 0.0f : 1.0f);
    brakeWentDown_ =
        brake_.frame(keys.held(in, KeyAction::Brake), p.onGame, p.brakeLive, p.brakeHoldTime, now, 1.0f);
    handbrake_ = p.onGame && keys.held(in, KeyAction::Handbrake);
    const bool left = keys.held(in, KeyAction::Left);
    const bool right = keys.held(in, KeyAction::Right);
    steer_ = p.onGame ? static_cast<float>(right) - static_cast<float>(left) : 0.0f;
    gear_ = p.onGame && keys.pressed(in, KeyAction::Gear);
    camera_ = p.onGame && keys.pressed(in, KeyAction::Camera);
    pause_ = p.onGame && keys.pressed(in, KeyAction::Pause);
}

void KeyDriving::pedalHidden(KeyAction pedal) {
    Pedal& p = pedal == KeyAction::Gas ? gas_ : brake_;
    // Without this, frame() would turn the ended press into Pressed at its hold time.
    p.timing = false;
    p.value.status = p.value.down() ? buttonStatus::Released : buttonStatus::None;
}

void KeyDriving::stepped(float dt) {
    for (Pedal* p : {&gas_, &brake_})
        if (p->value.status == buttonStatus::Released) p->value.status = buttonStatus::None;
    // A step of 0.03 s adds 0.03 / 0.3 = 0.1, so a press from 0 is full after about ten steps.
    if (gas_.value.down()) gas_.value.amount = std::min(1.0f, gas_.value.amount + dt / kGasRamp);
}

void KeyDriving::forgetKeys() {
    gas_.held = brake_.held = false;
    handbrake_ = false;
}

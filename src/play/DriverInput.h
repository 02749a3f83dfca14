#pragma once
// DriverInput: what the driver does to the car in one physics step: how far the steering wheel is turned,
// the two pedals, the gear the gear box is in and the handbrake. Whoever drives fills it: the on-screen
// wheel and pedals under a finger or the mouse (the autopilot's fingers among them), or the keys (a
// gamepad presses the same keys). The level controller gathers one value before each step
// (MainScript::input) and drives the car from that value alone (MainScript::drive); the car reads no
// widget and no key.
#include "data/Enums.h"

// One pedal in one step.
struct PedalInput {
    // Where the press is in its life, as the on-screen pedals count it (buttonStatus): None (up),
    // Clicked (just pressed, before the pedal's hold time), Pressed (held past it), Released (let go
    // since the last step: that step takes the pedal's torques off, once).
    int status = buttonStatus::None;
    // How far the pedal is down while pressed, 0 to 1; the pedal's torques are that share of the full ones.
    float amount = 1;
    bool down() const { return status == buttonStatus::Clicked || status == buttonStatus::Pressed; }

    // One pedal worked by two hands at once (a finger and a key): down while either holds it, the longer
    // hold counting (Pressed over Clicked), and let go only when neither holds it.
    static PedalInput either(const PedalInput& a, const PedalInput& b);
};

struct DriverInput {
    float steer = 0;  // the steering wheel's angle, degrees, clockwise positive; the front wheels turn a tenth of it
    PedalInput gas, brake;
    int gear = currentgear::Forward;  // the gear box's gear (the gear button and key change it, as the speed allows)
    bool handbrake = false;
};

#pragma once
// KeyDriving: the keys' hands on the car. Once a frame it turns the held keys (by the player's bindings;
// a gamepad's triggers, stick and buttons press the same keys) into the pedals' values, the way the
// keys turn the steering wheel, the handbrake, and the presses of the gear, camera and pause keys.
//
// A pedal key lives the life of the on-screen pedal under a finger: Clicked in the frame it goes down,
// Pressed once it has been held for the pedal's hold time, Released in the frame it comes up. A key
// works its pedal only while the game screen is in front: one held before presses the pedal as the game
// screen comes. A key that goes down while the pedal's picture is hidden (so no finger could press it)
// counts only once it has come up and gone down again; and when the picture is hidden under a press
// (the level ends or pauses), the press ends with it.
//
// The gas key pressed while the car all but stands comes in over kGasRamp seconds of physics steps, as a
// foot presses a pedal, so a tap of it creeps the car; pressed on the move it is all the way down at once,
// and so is the brake key always.
#include "platform/Input.h"
#include "play/DriverInput.h"
#include "play/KeyBindings.h"

class KeyDriving {
public:
    // What the frame finds around the keys.
    struct Pedals {
        bool onGame = false;                      // the game screen is in front
        bool gasLive = false, brakeLive = false;  // each pedal's picture shows and takes presses
        float gasHoldTime = 1, brakeHoldTime = 1;  // s, each pedal's hold time
        bool standing = false;                     // the car is slower than kStandingBelow
    };
    static constexpr float kGasRamp = 0.3f;       // s for the gas key to press its pedal all the way from a standstill
    static constexpr float kStandingBelow = 0.3f;  // m/s: a car this slow all but stands

    // Reads this frame's keys at the world's time `now` (s).
    void frame(const tv::Input& in, const KeyBindings& keys, const Pedals& pedals, double now);

    PedalInput gas() const { return gas_.value; }
    PedalInput brake() const { return brake_.value; }
    // The brake key went down this frame (it lets go of a gas pedal latched by a tap).
    bool brakeWentDown() const { return brakeWentDown_; }
    // -1 the left key, +1 the right key, 0 neither or both (or not on the game screen).
    float steer() const { return steer_; }
    bool handbrake() const { return handbrake_; }
    // Pressed this frame, on the game screen.
    bool gearPressed() const { return gear_; }
    bool cameraPressed() const { return camera_; }
    bool pausePressed() const { return pause_; }

    // The pedal's picture was hidden: a press under way ends (Released), a release not yet taken is dropped.
    void pedalHidden(KeyAction pedal);
    // A physics step of dt seconds has taken the pedals: a release has done its work, a gas key coming
    // in presses further.
    void stepped(float dt);
    // The level controller stops driving: the keys held are forgotten (they count again once pressed anew).
    void forgetKeys();

private:
    struct Pedal {
        PedalInput value;
        bool held = false;    // the key was down at the last frame (and counted)
        bool timing = false;  // a press under way, to become Pressed at its hold time
        double downAt = 0;
        float holdTime = 1;
        // One frame of the key; true when it pressed the pedal, `from` down (0 to 1).
        bool frame(bool down, bool onGame, bool live, float holdTime, double now, float from);
    };
    Pedal gas_, brake_;
    bool brakeWentDown_ = false;
    float steer_ = 0;
    bool handbrake_ = false, gear_ = false, camera_ = false, pause_ = false;
};

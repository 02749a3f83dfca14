#pragma once
// Autopilot: drives the level's car along a route the way a player does, with
// the game's own controls and nothing else. With fingers it keeps one finger on
// the on-screen steering wheel and turns it, holds the gas or brake pedal with
// another and taps the gear box with a third; with keys it presses the arrow keys
// and the space bar, as a person does: every press lasts at least 120 ms, a key
// stays up 150 ms before it is pressed again, and no more than five key changes
// fall in any second (KeyPacer); the keys leave the wheel where they turned it,
// so the autopilot steers in short and long presses. It reads the car only to decide (where it is, how fast it
// goes, how far the wheel is turned), so a route it completes is a level a
// player can complete with that car.
//
// A route is a list of legs, each driven in one gear along a polyline of ground
// points (x, z) in metres, at most at the leg's speed. Between legs the car
// stops, pre-turns the wheel for the next leg and changes gear when needed. The
// last leg ends where the car stands in the bay: the car comes to rest there and
// the brake stays held (the pedal with fingers, the key with keys) until the
// level counts the car parked or the level is lost, as a person stops in a bay.
//
//   { "legs": [ { "gear": "forward", "speed": 4, "points": [[0,0],[10,0]] },
//               { "gear": "reverse", "speed": 2, "points": [[10,0],[4,-6]] } ] }
//
// The car's rear axle follows the polyline (pure pursuit, in both gears).
//
// A last leg with "hold": true ends in a bay on a slope, where only the brake
// held for a second parks the car (the route says so; every last leg is driven
// the same way).
//
// A leg with "checkpoint": true ends in a bay the level wants stopped in before
// the next (a level of several bays): the car holds the brake there until the
// level counts it. A leg with "wait": {"period": P, "from": a, "to": b} starts
// only when the level's clock (MainScript::levelClock), taken modulo P, lies in
// [a, b) (round past P when b < a): the car stands at the leg's start until then,
// as a player waits for a barrier to lift or a crossing car to pass. The first
// leg waits for nothing; the last is no checkpoint.
#include <cstdint>
#include <functional>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/KeyPacer.h"
#include "platform/Math.h"

namespace tv {
class World;
class RectTransform;
struct Rect;
}

class Autopilot {
public:
    // The largest route file read (a route is a few legs; this is far beyond any).
    static constexpr std::size_t kMaxRouteBytes = std::size_t(1) << 20;
    enum class Controls { Fingers, Keys };
    struct Leg {
        bool reverse = false;
        float speed = 4;  // m/s
        bool hold = false;  // stop at the end and hold the brake there (the last leg only)
        bool checkpoint = false;  // stop at the end until the level counts the bay there
        // Start only inside a window of the level's clock: every `period` s, from `from` to `to`.
        struct Window {
            float period = 0, from = 0, to = 0;
        };
        Window wait;
        std::vector<tv::vec2> points;
    };
    struct Route {
        std::vector<Leg> legs;
    };
    enum class State { Driving, Done, Stuck };
    // How the driver differs from the routes' own: a player who looks nearer or
    // further ahead, drives slower or faster. The level proofs drive every route
    // off the nominal driver too, so a level does not hang on one exact style.
    struct Style {
        float lookahead = 1;  // times the nominal look-ahead distance
        float speed = 1;      // times each leg's speed
    };

    // Reads a route; false with a reason on bad input.
    static bool parse(const nlohmann::json& j, Route& route, std::string& error);

    Autopilot(Route route, Controls controls, Style style);
    Autopilot(Route route, Controls controls) : Autopilot(std::move(route), controls, Style{}) {}

    // Looks at the car and queues this frame's input. Call once before each frame.
    State step(tv::World& world);
    // Lifts every finger and key still down (queued for the next frame).
    void releaseAll(tv::World& world);

    int leg() const { return leg_; }
    // Keys mode: where the key changes go. Unset, straight into the game's input; a windowed run
    // sends them through the window's event queue instead, as a keyboard would.
    std::function<void(const std::string&, bool)> keySink;
    // The key changes made so far (keys mode), as a person's hands would have made them.
    const KeyRhythm& keyRhythm() const { return rhythm_; }
    const KeyPacer::Limits& keyLimits() const { return pacer_.limits(); }
    std::string describe(tv::World& world) const;

private:
    struct Car {
        tv::vec2 rear{0}, heading{1, 0}, right{0, 1};
        float wheelbase = 2.6f;
        float speed = 0;  // along the heading; negative when rolling back
        float wheelAngle = 0, maxAngle = 500;
        bool wheelHeld = false;  // the wheel feels a finger
        bool reverseGear = false;
        bool frozen = true;  // the opening sweep holds the car still
    };
    // The on-screen controls the fingers press, and where each was last found.
    enum class Control { Wheel, Gas, Brake, Gear };
    struct ControlLookup {
        const tv::World* world = nullptr;
        uint64_t version = 0;
        tv::RectTransform* rect = nullptr;
    };
    tv::Rect rectOf(tv::World& world, Control control, const char* path);
    const std::vector<float>& lengths(const Leg& leg) const;
    const std::vector<float>& arcStarts(const Leg& leg) const;
    bool readCar(Car& car) const;
    float wheelTarget(const Car& car, const Leg& leg, float& remaining);
    void steer(tv::World& world, const Car& car, float target);
    void pedals(tv::World& world, bool gas, bool brake);
    void pressGear(tv::World& world);
    State decide(tv::World& world);
    // Whether leg `next` may start now: the checkpoints before it counted, its clock window open.
    bool mayStart(size_t next) const;
    float keysSpeedLimit(const Car& car, const Leg& leg, float s) const;
    // Keys mode: makes the wanted key changes that the pacer allows, the safe ones first.
    void flushKeys(tv::World& world);
    bool key(tv::World& world, const std::string& name, bool down);

    Route route_;
    Controls controls_;
    Style style_;
    std::vector<std::vector<float>> lengths_;    // each leg's segment lengths
    std::vector<std::vector<float>> arcStarts_;  // and the arc length at each of its points
    ControlLookup controlLookups_[4];
    size_t leg_ = 0;
    size_t segment_ = 0;  // progress along the current leg's polyline
    float progress_ = 0;  // arc length of the car's place on it
    float offPath_ = 0;   // how far the rear axle is from it
    enum class Phase { Drive, Stop, Shift } phase_ = Phase::Drive;
    int phaseFrames_ = 0;
    bool gasDown_ = false, brakeDown_ = false, wheelDown_ = false;
    int gearFingerFrames_ = 0;
    float fingerAngle_ = 90;
    // Keys mode: what the autopilot wants held this frame, and the hands' pacing.
    bool wantGas_ = false, wantBrake_ = false, wantGear_ = false;
    int wantSteer_ = 0;  // -1 Left, +1 Right
    bool crawling_ = false;
    KeyPacer pacer_;
    KeyRhythm rhythm_;
    int frame_ = 0;  // degrees clockwise from the top of the wheel
    // Stuck watch: the last place progress was made, and frames since.
    tv::vec2 lastProgressAt_{0};
    int framesWithoutProgress_ = 0;
};

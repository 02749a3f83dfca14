#pragma once
// MovingObstacle: a part of the course that moves on the level's own clock: a car
// crossing the lane on its loop, a barrier arm that lifts and drops on a timer, a
// bollard rolling to and fro across a gap. Touching it crashes the car as any
// obstacle does: its object is tagged "ColliderObjects" and carries a kinematic
// Rigidbody whose shape is its BoxColliders.
//
// Its pose follows a track of timed poses, played again and again:
//
//   { "type": "MovingObstacle", "track": [[0, x, y, z, rx, ry, rz], [2.5, ...], ...] }
//
// each key a time (s, from 0, rising) and the object's local position and Euler
// angles (degrees) then; the last key's time is the period, and its pose should be
// the first's for the loop to close. Between two keys the pose moves evenly from
// one to the other (the angles as numbers: a turn past 180 degrees is written
// past 180). `phase` (s) starts the track that far along.
//
// The clock is the level's (MainScript::levelClock): the time played since the
// car was seated, counted in physics steps, so every run of a level, headless or
// in a window, sees the obstacles where the last run saw them at the same moment,
// and a level's proof, replayed, meets them again where it did.
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"

class MovingObstacle : public tv::Component {
    TV_COMPONENT(MovingObstacle)
public:
    void load(const nlohmann::json& j) override;
    void fixedUpdate() override;
    void start() override;

    struct Key {
        float t = 0;
        tv::vec3 position{0.0f};
        tv::vec3 angles{0.0f};
    };
    std::vector<Key> track;
    float phase = 0;

    // The pose on the track at clock time `t` (s): the key's pose at a key, evenly between two keys; the
    // track played again every period. An empty track answers the object's own pose (nullopt).
    struct Pose {
        tv::vec3 position{0.0f};
        tv::vec3 angles{0.0f};
    };
    static Pose poseAt(const std::vector<Key>& track, double t);
    // The track's period (the last key's time); 0 for a track that does not move.
    static float period(const std::vector<Key>& track);

private:
    void place(double t);
};

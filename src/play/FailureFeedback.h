#pragma once
// FailureFeedback: what a failed level shows a player besides its panel.
//   - A crash holds a beat (kBeat seconds) before the game-over panel opens:
//     the game-over screen is up at once (its state, the frozen car, the
//     reports), but its dimmer and dialog wait, and the object that was hit
//     glows red meanwhile, so the player sees what they touched.
//   - Under a skip button that is off for want of tries, the panel says why
//     ("Skip after 3 tries").
// The state is one plain value; clear() puts back what it changed (retry,
// leaving the level).
#include <vector>

#include "platform/Math.h"
#include "platform/World.h"

namespace tv {
class GameObject;
class MeshRenderer;
}

class FailureFeedback {
public:
    static constexpr double kBeat = 0.8;
    static constexpr int kTriesBeforeSkip = 3;

    // The car crashed into `hit` (may be null) at game time `now`.
    static void crashed(tv::GameObject* hit, double now);
    // The game-over panel's skip line for a level retried `retries` times, with the offer as decided.
    static void skipHint(int retries, bool offered);
    // Every frame: opens the panel once the beat is over.
    static void update(double now);
    // Restores the hit object's look and the panel.
    static void clear();

    // The skip line's text, empty when none is wanted.
    static const char* skipHintText(int retries, bool offered);
    static bool holding();

private:
    // Held by reference, not by pointer: a scene load or a restart before the next clear() frees them.
    struct Marked {
        tv::ObjectRef object;  // the object whose renderer glows
        size_t renderer;       // which of the object's own renderers (a parked car draws with several)
        glm::vec4 emissive;
    };
    struct State {
        double openAt = -1;
        std::vector<Marked> marked;
        std::vector<tv::ObjectRef> hidden;
    };
    static State& state();
};

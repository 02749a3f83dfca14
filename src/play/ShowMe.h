#pragma once
// ShowMe: after a second failure of a level in a row, the game-over panel offers
// to show the level solved ("ShowMeButton"). Watching replays the level from its
// start with the game's own proof of it: the autopilot drives the level's route
// on screen with the on-screen controls, while the player looks on. When the car
// is parked (or the drive ends any other way) the level starts again for the
// player, clock reset. Watching earns nothing: no stars, no coins, no record
// change, and it is not a retry.
//
// The driving itself belongs to the program (it owns the autopilot and the
// routes); it installs `routeFor` and polls running().
#include <functional>
#include <string>

class ShowMe {
public:
    static constexpr int kFailuresBeforeOffer = 2;
    static constexpr double kPause = 1.5;  // seconds on the parked car before the level restarts

    // The route file of a level ("" when there is none), installed by the program.
    static std::function<std::string(int pack, int level, bool challenge)> routeFor;

    // The level was lost (crash or time-out); shows the offer once it has been lost twice in a row.
    static void failed();
    // The level was completed by the player: the count starts again.
    static void completed();
    // The offer was taken: the level restarts and the drive begins.
    static void watch();
    // The drive parked the car: hold a moment, then give the level back.
    static void parked(double now);
    // The drive ended without parking (the program gave up): give the level back at once.
    static void stop();
    // Every frame, from the level controller: the level comes back after the pause.
    static void update(double now);

    static bool running();
    static std::string route();

private:
    struct State {
        int pack = 0, level = 0;
        bool challenge = false;
        int failures = 0;
        bool running = false;
        double backAt = -1;
    };
    static State& state();
    static void giveBack();
};

#include "platform/Component.h"

// The offer's button handler, on the game-over screen ("ShowMeOffer.watch").
class ShowMeOffer : public tv::Component {
    TV_COMPONENT(ShowMeOffer)
public:
    ShowMeOffer() { registerMethod("watch", [] { ShowMe::watch(); }); }
};

#pragma once
// FramePacer: when the desktop loop draws and how long it rests between frames.
//
// A frame is drawn when the picture would differ from the one on screen (its scene
// signature changed) or the window lost what it showed; frames come no faster than the
// target frame rate (a sleep to the next frame's time, on top of vsync where the driver
// gives it). When nothing has changed and no event has come for `stillSeconds`, the game
// is idle: it waits for an event for up to `idleWaitSeconds` instead of running frames at
// the full rate, so a menu that sits still, or a paused level, costs next to nothing. Screens
// alone (no 3D view) that animate while the player leaves them be (a pulsing button) run at
// `ambientFps`; a 3D view at rest (nothing in it moved: a level with the car standing still, only
// its clock and stars changing) at `restingViewFps`; a touch, a key or the mouse brings back the
// full rate at once.
//
//   tv::FramePacer pacer;
//   const auto step = pacer.afterFrame(now, signature, window.hadEvents(), window.takeRedrawRequest(), 60);
//   if (step.draw) { renderer.render(world); window.swap(); }
//   if (step.waitForEvent) window.waitForEvent(step.waitSeconds); else sleep(step.waitSeconds);
#include <cstdint>

namespace tv {

class FramePacer {
public:
    struct Step {
        bool draw = false;
        bool waitForEvent = false;  // rest until an event comes (or waitSeconds pass)
        double waitSeconds = 0;     // else: sleep this long (to the next frame's time)
    };

    double stillSeconds = 0.25;    // no change and no event for this long: idle
    double idleWaitSeconds = 0.1;  // an idle game still runs a frame this often (timed calls fall due)
    int ambientFps = 20;           // screens alone, animating by themselves (a slow pulse reads as smooth)
    int restingViewFps = 10;       // a still 3D view under screens that change (a clock's seconds, a draining star)

    // Called after each frame of the game, at time `now` (seconds, any steady origin).
    // `targetFps` <= 0 means the default of 60. `screensOnly`: the last picture drawn had no 3D view.
    // `viewAtRest`: it had one, in which nothing had moved since the picture before.
    Step afterFrame(double now, uint64_t signature, bool hadEvents, bool redrawRequested, int targetFps,
                    bool screensOnly = false, bool viewAtRest = false);

private:
    bool drewOnce_ = false;
    uint64_t shown_ = 0;
    double lastChange_ = 0;
    double lastEvent_ = -1e9;
    double nextFrame_ = 0;
    bool rested_ = true;
};

}  // namespace tv

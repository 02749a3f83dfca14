#include "platform/FramePacer.h"

#include <algorithm>

namespace tv {

FramePacer::Step FramePacer::afterFrame(double now, uint64_t signature, bool hadEvents, bool redrawRequested,
                                        int targetFps, bool screensOnly, bool viewAtRest) {
    Step s;
    s.draw = !drewOnce_ || redrawRequested || signature != shown_;
    if (s.draw) {
        drewOnce_ = true;
        shown_ = signature;
    }
    if (s.draw || hadEvents) lastChange_ = now;
    if (hadEvents) lastEvent_ = now;
    if (now - lastChange_ >= stillSeconds) {
        s.waitForEvent = true;
        s.waitSeconds = idleWaitSeconds;
        rested_ = true;  // the frame an event wakes it for runs at once
        return s;
    }
    int fps = targetFps > 0 ? targetFps : 60;
    if (now - lastEvent_ >= stillSeconds) {
        if (screensOnly) {
            fps = std::min(fps, ambientFps);
        } else if (viewAtRest && restingViewFps < fps) {
            // Between the resting frames a key or a touch wakes the game at once.
            fps = restingViewFps;
            s.waitForEvent = true;
        }
    }
    const double period = 1.0 / fps;
    // The next frame's time, one period after this one's; after a stall the schedule starts
    // again from now instead of running frames back to back to catch up.
    if (rested_) {
        nextFrame_ = now + period;
        rested_ = false;
    } else {
        nextFrame_ = std::clamp(nextFrame_ + period, now, now + period);
    }
    s.waitSeconds = nextFrame_ - now;
    return s;
}

}  // namespace tv

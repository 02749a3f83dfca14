/*
 * Delays an animation's start by a random time and picks its wrap mode at random, then switches
 * itself off.
 */
#include "screens/RandomAnimGenerator.h"

#include "platform/GameObject.h"
#include "platform/World.h"
#include "platform/ui/Widgets.h"

void RandomAnimGenerator::awake() {
    tv::World& w = tv::World::current();
    thisObjAnimator = gameObject()->getComponent<tv::Animation>();
    wrapMode = w.random().range(0, 2);
    if (thisObjAnimator) {
        thisObjAnimator->wrapMode = wrapMode == 1 ? "loop" : "pingpong";
        // Without this and the stop below, the clip could already be running before startTime is
        // reached.
        thisObjAnimator->playAutomatically = false;
        thisObjAnimator->stop();
    }
    startTime = w.random().range(0.0f, 4.0f);
}

void RandomAnimGenerator::update() {
    if (tv::World::current().time() < startTime) return;
    if (thisObjAnimator) thisObjAnimator->play();
    // Disabling stops further updates, so play is not called again every frame.
    setEnabled(false);
}

// The hold button's events for a tap, a hold, a slide-off and a hidden screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/ButtonLongPress.h"

namespace {

// Plays presses, releases and pointer moves into a ButtonLongPress on a lone object, and counts
// the callbacks that follow. Fixture hooks the callbacks to its counters and runs one frame before
// a test body starts. Time passes just through frames(), at 60 to the second, so hold lengths
// below are frame counts: 180 is three seconds.
struct Counts {
    int click = 0, longPress = 0, release = 0, enter = 0, exit = 0, reset = 0;
    double firstLong = -1;
};

// The callbacks capture this, so a copied Fixture would still count into the original. The world
// is declared first because the members after it are built from it.
struct Fixture {
    tv::World world;
    tv::GameObject* obj = world.createObject("GasPedal");
    ButtonLongPress* button = obj->addComponent<ButtonLongPress>();
    Counts n;
    Fixture() {
        button->onClick.push_back([this] { ++n.click; });
        button->onLongPress.push_back([this] {
            if (n.longPress++ == 0) n.firstLong = world.time();
        });
        button->onRelease.push_back([this] { ++n.release; });
        button->onFocusEnter.push_back([this] { ++n.enter; });
        button->onFocusExit.push_back([this] { ++n.exit; });
        button->onReset.push_back([this] { ++n.reset; });
        frames(1);
    }
    void frames(int k) {
        for (int i = 0; i < k; ++i) world.frame(1.0 / 60);
    }
};

TEST(ButtonLongPress, ATapFiresClickAndReleaseOnly) {
    Fixture f;
    f.button->press();
    f.frames(1);
    EXPECT_EQ(f.n.click, 1);  // right after the press
    f.frames(20);
    f.button->release();
    f.frames(120);
    EXPECT_EQ(f.n.click, 1);
    EXPECT_EQ(f.n.release, 1);
    EXPECT_EQ(f.n.longPress, 0);
}

TEST(ButtonLongPress, AHoldRepeatsLongPressFromTheHoldTimeUntilRelease) {
    Fixture f;
    const double pressedAt = f.world.time();
    f.button->press();
    f.frames(180);
    EXPECT_EQ(f.n.click, 1);
    // Long presses come on frame steps, so the first may be up to one frame off the one-second
    // mark.
    EXPECT_NEAR(f.n.firstLong - pressedAt, 1.0, 1.0 / 60 + 1e-9);
    EXPECT_GE(f.n.longPress, 110);  // once a frame for the last two seconds
    const int held = f.n.longPress;
    f.button->release();
    f.frames(60);
    EXPECT_EQ(f.n.longPress, held);
    EXPECT_EQ(f.n.release, 1);
}

TEST(ButtonLongPress, SlidingOffStopsTheHoldAndComingBackDoesNotResumeIt) {
    Fixture f;
    f.button->press();
    // Half a second is short of the hold time; the 90 frames after the exit would have passed it.
    f.frames(30);
    f.button->pointerExit();
    f.frames(90);
    EXPECT_EQ(f.n.exit, 1);
    EXPECT_EQ(f.n.longPress, 0);
    f.button->pointerEnter();
    f.frames(120);
    EXPECT_EQ(f.n.enter, 1);
    EXPECT_EQ(f.n.longPress, 0);
    f.button->release();
    f.frames(1);
    EXPECT_EQ(f.n.release, 1);
}

TEST(ButtonLongPress, HidingTheScreenResetsAndDropsEveryPendingEvent) {
    Fixture f;
    f.button->press();
    f.frames(90);
    ASSERT_GT(f.n.longPress, 0);
    const int held = f.n.longPress;
    f.obj->setActive(false);
    // Checked before another frame runs: the reset has to fire inside setActive itself.
    EXPECT_EQ(f.n.reset, 1);
    f.button->release();  // the finger lifts on a hidden button
    f.frames(60);
    EXPECT_EQ(f.n.longPress, held);
    EXPECT_EQ(f.n.release, 0);
}

}  // namespace

// The hold button's events for a tap, a hold, a slide-off and a hidden screen.
#include <gtest/gtest.h>

#include <string>

#include "platform/GameObject.h"
#include "platform/World.h"
#include "play/ButtonLongPress.h"

namespace {

// Tallies of how often each of the button's callbacks has run, all from zero; a test compares them
// after running frames.
struct Counts {
    int click = 0, longPress = 0, release = 0, enter = 0, exit = 0, reset = 0;
    // World time of the first long press; -1 until there is one.
    double firstLong = -1;
};

// The members initialise in order, so the world must stay ahead of the object and button made from
// it. The callbacks capture this, so a Fixture must not be copied or moved.
struct Fixture {
    tv::World world;
    tv::GameObject* obj = world.createObject("GasPedal");
    ButtonLongPress* button = obj->addComponent<ButtonLongPress>();
    Counts n;
    Fixture() {
        button->onClick.push_back([this] { ++n.click; });
        button->onLongPress.push_back([this] {
            // The post-increment sees zero only on the first call, so later repeats leave the
            // recorded time alone.
            if (n.longPress++ == 0) n.firstLong = world.time();
        });
        button->onRelease.push_back([this] { ++n.release; });
        button->onFocusEnter.push_back([this] { ++n.enter; });
        button->onFocusExit.push_back([this] { ++n.exit; });
        button->onReset.push_back([this] { ++n.reset; });
        frames(1);
    }
    // Runs k frames of a sixtieth of a second: frames(30) is half a second, frames(180) three.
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
    // The hold time is one second; it can be noticed up to a frame late, and 1e-9 allows for
    // rounding.
    EXPECT_NEAR(f.n.firstLong - pressedAt, 1.0, 1.0 / 60 + 1e-9);
    // Of the 180 frames about 60 go by before the hold begins, leaving about 120; 110 gives some
    // slack.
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
    // Half a second, short of the hold time; the 90 frames after the exit run well past the moment
    // it would have fired.
    f.frames(30);
    f.button->pointerExit();
    f.frames(90);
    EXPECT_EQ(f.n.exit, 1);
    EXPECT_EQ(f.n.longPress, 0);
    f.button->pointerEnter();
    // Two seconds, so even a hold counted afresh from the return would have shown itself.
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
    // Without repeats already under way, the unchanged count below would prove nothing.
    ASSERT_GT(f.n.longPress, 0);
    const int held = f.n.longPress;
    f.obj->setActive(false);
    // No frame runs in between: the reset has to come from within setActive itself.
    EXPECT_EQ(f.n.reset, 1);
    f.button->release();  // the finger lifts on a hidden button
    f.frames(60);
    EXPECT_EQ(f.n.longPress, held);
    EXPECT_EQ(f.n.release, 0);
}

// The gas pedal for a player with one pointer: a quick tap keeps it pressed until the next press on it ends or
// the brake lets it go; a hold, a key, or a tap while another finger is down presses it only while held.
TEST(ButtonLongPress, AQuickTapOfTheOnlyPointerLatchesIt) {
    enum class How { Tap, Hold, Key, TapWithTwoFingers };
    struct Case {
        const char* what;
        How how;
        bool latches;
    };
    const Case cases[] = {
        {"a tap", How::Tap, true},
        {"a hold of half a second", How::Hold, false},
        {"a tap of a key", How::Key, false},
        {"a tap while a finger turns the wheel", How::TapWithTwoFingers, false},
    };
    for (const Case& c : cases) {
        Fixture f;
        f.button->latchOnTap = true;
        tv::PointerEvent e;
        if (c.how == How::TapWithTwoFingers) {
            // The other finger goes down through the world's input, not on the button, and gets a
            // frame before the pedal is pressed.
            f.world.input().pushPointerDown(1, {100, 100});
            f.frames(1);
        }
        // A key calls press and release directly, while a pointer goes through onPointer; only the
        // latter may latch.
        if (c.how == How::Key) f.button->press();
        else f.button->onPointer(tv::PointerKind::Down, e);
        // Three frames, a twentieth of a second, make a tap; 30 are already too long for one.
        f.frames(c.how == How::Hold ? 30 : 3);
        if (c.how == How::Key) f.button->release();
        else f.button->onPointer(tv::PointerKind::Up, e);
        f.button->onPointer(tv::PointerKind::Exit, e);  // the pointer moves on, off the pedal
        // A second and a half, enough for a latched pedal to pass the hold time and start its long
        // presses.
        f.frames(90);
        EXPECT_EQ(f.button->latched(), c.latches) << c.what;
        EXPECT_EQ(f.n.release, c.latches ? 0 : 1) << c.what;
        if (c.latches) {
            EXPECT_GT(f.n.longPress, 0) << c.what << ": held on as a pressed pedal is";
        }
    }
}

TEST(ButtonLongPress, ALatchedPedalLetsGoAtTheEndOfTheNextPressOrAtUnlatch) {
    Fixture f;
    f.button->latchOnTap = true;
    tv::PointerEvent e;
    // The last frame lets a release that is due arrive before the counts are checked.
    auto tap = [&] {
        f.button->onPointer(tv::PointerKind::Down, e);
        f.frames(3);
        f.button->onPointer(tv::PointerKind::Up, e);
        f.frames(1);
    };
    tap();
    ASSERT_TRUE(f.button->latched());
    f.button->onPointer(tv::PointerKind::Down, e);
    f.frames(20);
    EXPECT_EQ(f.n.release, 0) << "still on while the second press is down";
    // This press is itself short, yet it ends the latch instead of setting it again.
    f.button->onPointer(tv::PointerKind::Up, e);
    f.frames(1);
    EXPECT_FALSE(f.button->latched());
    EXPECT_EQ(f.n.release, 1);
    tap();
    ASSERT_TRUE(f.button->latched());
    f.button->unlatch();
    f.frames(1);
    EXPECT_FALSE(f.button->latched());
    // The count runs on from the release above, so unlatch added exactly one.
    EXPECT_EQ(f.n.release, 2);
    tap();
    f.obj->setActive(false);
    EXPECT_FALSE(f.button->latched()) << "a hidden screen lets it go";
}

}  // namespace

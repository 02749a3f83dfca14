// A game controller presses the keyboard's keys: sticks with hysteresis, one
// key held by several controls, everything let go when the pad goes away.
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/sdl/GamepadKeys.h"

using namespace tv;

namespace {

// One pad and one Input live through all the steps, so the order of the rows matters: -0.3 keeps
// Left down because -0.5 pressed it just before, and -0.1 then lets it go.
TEST(GamepadKeys, StickHoldsItsKeyWithHysteresis) {
    Input in;
    GamepadKeys pad;
    struct Step {
        float value;
        bool left, right;
    };
    const Step steps[] = {
        {-0.2f, false, false},  // dead zone
        {-0.5f, true, false},   // pressed past kPress
        {-0.3f, true, false},   // still above kRelease
        {-0.1f, false, false},  // let go
        {0.9f, false, true},
        {-0.9f, true, false},   // straight across: right up, left down
    };
    for (const Step& s : steps) {
        pad.axis("leftx", s.value, in);
        // The pad's changes are read after a new frame has begun, here and in the tests below.
        in.beginFrame();
        EXPECT_EQ(in.getKey("Left"), s.left) << s.value;
        EXPECT_EQ(in.getKey("Right"), s.right) << s.value;
    }
}

TEST(GamepadKeys, TriggersAndButtonsMapToTheGameKeys) {
    const std::pair<const char*, const char*> buttons[] = {{"a", "Pad A"},         {"y", "Pad Y"},
                                                           {"x", "Pad X"},         {"rightshoulder", "Pad X"},
                                                           {"start", "Escape"},    {"b", "Escape"},
                                                           {"dpleft", "Left"}};
    for (auto [control, key] : buttons) {
        // A fresh Input and pad per row, so a key still held from one row cannot hide a missing
        // press in the next; "Pad X" and "Escape" each come up twice.
        Input in;
        GamepadKeys pad;
        pad.button(control, true, in);
        in.beginFrame();
        EXPECT_TRUE(in.getKeyDown(key)) << control;
        // Press and release fall in separate frames, so the down edge and the up edge are each
        // seen on their own.
        pad.button(control, false, in);
        in.beginFrame();
        EXPECT_TRUE(in.getKeyUp(key)) << control;
    }
    Input in;
    GamepadKeys pad;
    // Triggers arrive as axes: 0.8 is far enough to press Up, 0.1 is too little to press Down.
    pad.axis("righttrigger", 0.8f, in);
    pad.axis("lefttrigger", 0.1f, in);
    in.beginFrame();
    EXPECT_TRUE(in.getKey("Up"));
    EXPECT_FALSE(in.getKey("Down"));
}

TEST(GamepadKeys, KeyHeldByTwoControlsGoesUpWithTheLast) {
    Input in;
    GamepadKeys pad;
    pad.axis("righttrigger", 1.0f, in);
    pad.button("dpup", true, in);
    in.beginFrame();
    EXPECT_TRUE(in.getKey("Up"));
    // One of two holders lets go: the key must stay down and must not report an up edge either.
    pad.axis("righttrigger", 0.0f, in);
    in.beginFrame();
    EXPECT_TRUE(in.getKey("Up"));  // the d-pad still holds it
    EXPECT_FALSE(in.getKeyUp("Up"));
    pad.button("dpup", false, in);
    in.beginFrame();
    EXPECT_FALSE(in.getKey("Up"));
}

TEST(GamepadKeys, ReleaseAllLetsGoOfEveryHeldKey) {
    Input in;
    GamepadKeys pad;
    pad.axis("leftx", 1.0f, in);
    pad.button("a", true, in);
    in.beginFrame();
    // Both an axis key and a button key are held here. The up edge checked below shows that
    // letting go reaches the game as an ordinary release.
    pad.releaseAll(in);
    in.beginFrame();
    EXPECT_FALSE(in.getKey("Right"));
    EXPECT_FALSE(in.getKey("Pad A"));
    EXPECT_TRUE(in.getKeyUp("Right"));
}

}  // namespace

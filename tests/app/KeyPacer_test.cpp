// The pacing of the autopilot's keys: what it allows and what a rhythm measures.
#include <gtest/gtest.h>

#include "app/KeyPacer.h"

namespace {

TEST(KeyPacer, HoldsPressesGapsAndTheChangesOfASecondToAPersonsHands) {
    KeyPacer p;  // 8 frames a press, 9 between presses of a key, 5 changes in 60 frames
    EXPECT_TRUE(p.set("Up", true, 0));
    EXPECT_FALSE(p.set("Up", false, 7)) << "a press shorter than 120 ms";
    EXPECT_TRUE(p.isDown("Up"));
    EXPECT_TRUE(p.set("Up", false, 8));
    EXPECT_FALSE(p.set("Up", true, 16)) << "pressed again 133 ms after it went up";
    EXPECT_TRUE(p.set("Left", true, 16)) << "another key is free";
    EXPECT_TRUE(p.set("Up", true, 17));
    EXPECT_TRUE(p.set("Left", false, 24));
    // Five changes at frames 0, 8, 16, 17, 24: the sixth waits until frame 0 has left the second.
    EXPECT_EQ(p.changesLeft(59), 0);
    EXPECT_FALSE(p.set("Up", false, 60));
    EXPECT_TRUE(p.set("Up", false, 61));
    EXPECT_TRUE(p.set("Up", false, 62)) << "asking for what already is costs nothing";
    EXPECT_EQ(p.changesLeft(62), 0);
}

TEST(KeyRhythm, MeasuresShortestPressGapAndBusiestSecond) {
    struct Change {
        const char* key;
        bool down;
        int frame;
    };
    struct Case {
        std::vector<Change> changes;
        int press, gap, most;
        bool ok;
    };
    const Case cases[] = {
        {{{"Up", true, 0}, {"Up", false, 8}, {"Up", true, 17}, {"Up", false, 40}}, 8, 9, 4, true},
        {{{"Up", true, 0}, {"Up", false, 5}}, 5, 1 << 30, 2, false},                          // a 83 ms press
        {{{"Up", true, 0}, {"Up", false, 8}, {"Up", true, 12}, {"Up", false, 30}}, 8, 4, 4, false},  // 67 ms gap
        {{{"Up", true, 0}, {"Left", true, 10}, {"Left", false, 20}, {"Right", true, 30}, {"Right", false, 40},
          {"Up", false, 60}},
         10, 1 << 30, 6, false},  // six changes within one second
        {{{"Up", true, 0}, {"Left", true, 10}, {"Left", false, 20}, {"Right", true, 30}, {"Right", false, 40},
          {"Up", false, 61}},
         10, 1 << 30, 5, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        KeyRhythm r;
        for (const Change& c : cases[i].changes) r.change(c.key, c.down, c.frame);
        EXPECT_EQ(r.shortestPress(), cases[i].press) << i;
        EXPECT_EQ(r.shortestGap(), cases[i].gap) << i;
        EXPECT_EQ(r.mostChanges(60), cases[i].most) << i;
        std::string why;
        EXPECT_EQ(r.within(KeyPacer::Limits{}, why), cases[i].ok) << i << " " << why;
    }
}

}  // namespace

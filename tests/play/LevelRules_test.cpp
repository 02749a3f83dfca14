// The level controller's rules as tables: the star clock, the skip offer and the gear.
#include <gtest/gtest.h>

#include "data/Enums.h"
#include "play/MainScript.h"
#include "play/LevelOutcome.h"

namespace {

// Index 1 to 3 is the star now running down and 4 means all are gone. A lower rating starts
// further on, at 4 - rating, so its allowance is 90, 60 or 30 seconds.
TEST(LevelClock, StarsRunDownThirtySecondsEachWithinTheCarsRating) {
    struct Case {
        int t, rating, index;
        // The part of the running star's 30 seconds still left. A full 30 seconds belongs to the
        // old star with fill 0; second 31 starts the next at 29/30. At time 0 the fill is 0 as
        // well, not 1.
        float fill;
    };
    const Case cases[] = {
        {1, 3, 1, 29.0f / 30}, {29, 3, 1, 1.0f / 30}, {30, 3, 1, 0},  {31, 3, 2, 29.0f / 30},
        {60, 3, 2, 0},         {61, 3, 3, 29.0f / 30}, {90, 3, 3, 0}, {91, 3, 4, 29.0f / 30},
        {1, 2, 2, 29.0f / 30}, {60, 2, 3, 0},          {61, 2, 4, 29.0f / 30}, {1, 1, 3, 29.0f / 30},
        {30, 1, 3, 0},         {31, 1, 4, 29.0f / 30}, {0, 3, 1, 0},
    };
    for (const Case& c : cases) {
        const auto s = MainScript::starForCount(c.t, c.rating);
        EXPECT_EQ(s.index, c.index) << "t " << c.t << " rating " << c.rating;
        EXPECT_FLOAT_EQ(s.fill, c.fill) << "t " << c.t << " rating " << c.rating;
    }
}

TEST(LevelClock, ParkingEarnsTheStarsLeftAndTheRatingsAllowanceRunsOut) {
    // The level clock's running star when the car parks, turned into stars by the level-complete screen's rule.
    struct Case {
        int t, rating, stars;
    };
    const Case cases[] = {{30, 3, 3}, {31, 3, 2}, {90, 3, 1}, {91, 3, 0}, {31, 1, 0}, {30, 1, 1}, {45, 2, 1}, {1, 2, 2}};
    for (const Case& c : cases) {
        // For 45 seconds at rating 2, the clock starts on star 2, is on star 3 after 30 seconds,
        // and index 3 earns 1 star.
        const int index = MainScript::starForCount(c.t, c.rating).index;
        EXPECT_EQ(outcome::starsEarned(index), c.stars) << "t " << c.t << " rating " << c.rating;
    }
}

// Three retries are a minimum, so 7 still qualifies; level 27 is the last that can be skipped, in
// whichever pack.
TEST(SkipOffer, NeedsAVideoThreeRetriesAndALevelBeforeThePacksLast) {
    struct Case {
        bool ads, ready;
        int retries, pack, level;
        bool offered;
    };
    const Case cases[] = {
        {true, true, 3, 1, 1, true},    {true, true, 7, 4, 27, true},  {true, true, 2, 1, 1, false},
        {false, true, 3, 1, 1, false},  {true, false, 3, 1, 1, false}, {true, true, 3, 1, 28, false},
        {true, true, 9, 4, 28, false},  {true, true, 3, 3, 28, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainScript::canOfferSkip(c.ads, c.ready, c.retries, c.pack, c.level), c.offered)
            << c.ads << c.ready << " retries " << c.retries << " P" << c.pack << "_" << c.level;
}

// The speed is signed, positive being forward. A press is refused from 1.0 upward in Forward and
// from -1.0 downward in Reverse, the limit included, and leaves the gear as it was. Rolling the
// new gear's way is no obstacle: Forward at -2.0 goes to Reverse.
TEST(Gear, TogglesOnlyWhenNotRollingAgainstTheNewGear) {
    struct Case {
        int gear;
        float vx;
        int after;
    };
    const int F = currentgear::Forward, R = currentgear::Reverse;
    const Case cases[] = {
        {F, 0, R},    {F, 0.99f, R}, {F, 1.0f, F}, {F, 3.5f, F}, {F, -2.0f, R},
        {R, 0, F},    {R, -0.99f, F}, {R, -1.0f, R}, {R, -4, R}, {R, 2.0f, F},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MainScript::gearAfterPress(c.gear, c.vx), c.after) << "gear " << c.gear << " vx " << c.vx;
}

}  // namespace

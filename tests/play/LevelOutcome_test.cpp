// A parked run settled against the record: the stars and coins, the statuses it opens and the
// achievements it brings, over the kinds of level end a player meets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "../data/RecordFixture.h"
#include "data/Enums.h"
#include "play/LevelOutcome.h"

namespace {

using LevelOutcomeTest = tvtest::RecordFixture;

// Puts a record into the state of levels already played, without going through settle, so no coins
// or achievements come with it. The pack's total is added to, not recounted, so separate ranges
// add up but an overlapping one would count its levels twice.
void completeLevels(UserDataManager& r, int pack, int from, int to, int stars) {
    for (int l = from; l <= to; ++l) {
        r.setLevelStatus(pack, l, levelStatus::Completed);
        r.setLevelStarCount(pack, l, stars);
    }
    r.setPackTotalCompleted(pack, r.getPackTotalCompleted(pack) + to - from + 1);
}

// Each case seeds a record, settles one level end on it, then checks both the returned Award and
// what the record holds afterwards.
TEST_F(LevelOutcomeTest, ARunIsSettledOnceAgainstTheRecord) {
    struct Case {
        const char* what;
        std::function<void(UserDataManager&)> before;
        LevelEnd end;
        // Coins are paid only for beating the best before: the table expects 15 for three stars,
        // 10 for two and 0 for a replay that is no better. starTotal is the total once the run is
        // settled, so a worse replay still shows the old best.
        int stars, bestBefore, coins, starTotal, nextLevel;
        bool packCompleted;
        // The number of the challenge that has started its wait, or 0 when none has.
        int challengeWaiting;
        // Compared as a whole, so the order in which settle reports them matters too.
        std::vector<std::string_view> achievements;
        std::function<void(const UserDataManager&)> after;
    };
    // The level end's clock time in seconds, against which the next challenge's wait is measured.
    const double now = 5000;
    const Case cases[] = {
        {"first clear", [](UserDataManager&) {},
         {.starClock = 1, .pack = 1, .level = 1, .nextLevel = 2}, 3, 0, 15, 3, 2, false, 0, {},
         [](const UserDataManager& r) {
             EXPECT_EQ(r.getLevelStatus(1, 1), levelStatus::Completed);
             EXPECT_EQ(r.getLevelStarCount(1, 1), 3);
             EXPECT_EQ(r.getLevelStatus(1, 2), levelStatus::Unlocked);
             EXPECT_EQ(r.getPackTotalCompleted(1), 1);
             EXPECT_EQ(r.getCoinCount(), 15);
         }},
        {"improvement in Simulation, on the fifth level", [](UserDataManager& r) { completeLevels(r, 2, 5, 5, 1); },
         {.starClock = 2, .drivingType = DrivingType::Simulation, .pack = 2, .level = 5, .nextLevel = 6}, 2, 1, 10, 2, 6,
         false, 0, {"achievement_casual_parking"},
         [](const UserDataManager& r) {
             EXPECT_EQ(r.getLevelStarCount(2, 5), 2);
             // The achievement goes with level 5 itself: this pack has a single completed level.
             EXPECT_EQ(r.getPackTotalCompleted(2), 1);  // completed before: not counted again
             EXPECT_EQ(r.getCoinCount(), 10);
         }},
        {"worse replay", [](UserDataManager& r) { completeLevels(r, 1, 3, 3, 3); },
         {.starClock = 3, .pack = 1, .level = 3, .nextLevel = 4}, 1, 3, 0, 3, 4, false, 0, {},
         [](const UserDataManager& r) {
             EXPECT_EQ(r.getLevelStarCount(1, 3), 3);
             EXPECT_EQ(r.getCoinCount(), 0);
         }},
        {"equal replay, with a skipped next level", [](UserDataManager& r) {
             completeLevels(r, 1, 3, 3, 2);
             r.setLevelStatus(1, 4, levelStatus::Skipped);
         },
         {.starClock = 2, .pack = 1, .level = 3, .nextLevel = 4}, 2, 2, 0, 2, 4, false, 0, {},
         [](const UserDataManager& r) {
             // Opening the next level must not turn a skipped one back into a merely unlocked one.
             EXPECT_EQ(r.getLevelStatus(1, 4), levelStatus::Skipped);
             EXPECT_EQ(r.getCoinCount(), 0);
         }},
        {"last level of a pack", [](UserDataManager& r) { completeLevels(r, 1, 1, 27, 3); },
         {.starClock = 1, .pack = 1, .level = 28, .nextLevel = 29}, 3, 0, 15, 84, 1, true, 0,
         {"achievement_50stars", "achievement_steady_steering"},
         [](const UserDataManager& r) {
             // The 27 seeded levels hold 81 stars and this run adds 3, hence 84. Level 29 does not
             // exist in the pack, so the award's next level is 1, and that level is opened in pack
             // 2.
             EXPECT_EQ(r.getPackTotalCompleted(1), 28);
             EXPECT_EQ(r.getLevelStatus(2, 1), levelStatus::Unlocked);
         }},
        {"a pack completed on a level skipped before: the next pack opens at its first level",
         [](UserDataManager& r) {
             // The two ranges count 4 + 23 = 27 levels. Skipped level 5 is left out of the total,
             // so clearing it now makes 28 and completes the pack although it is not the last
             // level.
             completeLevels(r, 1, 1, 4, 3);
             completeLevels(r, 1, 6, 28, 3);
             r.setLevelStatus(1, 5, levelStatus::Skipped);
         },
         {.starClock = 1, .pack = 1, .level = 5, .nextLevel = 6}, 3, 0, 15, 84, 6, true, 0,
         {"achievement_casual_parking", "achievement_50stars", "achievement_steady_steering"},
         [](const UserDataManager& r) {
             EXPECT_EQ(r.getPackTotalCompleted(1), 28);
             EXPECT_EQ(r.getLevelStatus(2, 1), levelStatus::Unlocked);
             // The award's next level 6 still refers to pack 1 and must not be carried over into
             // pack 2.
             EXPECT_EQ(r.getLevelStatus(2, 6), levelStatus::Locked);
         }},
        {"challenge with a locked successor, by a rating-2 car", [](UserDataManager& r) {
             r.setDCLevelStatus(3, ChallengeStatus::Unlocked);
         },
         {.starClock = 2, .carRating = 2, .dailyChallenge = true, .level = 3, .nextLevel = 4, .clockTime = now}, 2, 0, 10,
         2, 4, false, 4, {},
         [now](const UserDataManager& r) {
             EXPECT_EQ(r.getDCLevelStatus(3), ChallengeStatus::Completed);
             EXPECT_EQ(r.getDCLevelStarCount(3), 2);
             EXPECT_EQ(r.getDCLevelStatus(4), ChallengeStatus::WaitingForTime);
             // The wait is one day from the level end: 5000 + 86400 = 91400.
             EXPECT_DOUBLE_EQ(r.getDCAddedTime(4), now + 86400);
             EXPECT_EQ(r.getLevelStatus(1, 3), levelStatus::Locked);  // no pack level is touched
         }},
        {"last challenge", [](UserDataManager& r) { r.setDCLevelStatus(10, ChallengeStatus::Unlocked); },
         {.starClock = 1, .dailyChallenge = true, .level = 10, .nextLevel = 11, .clockTime = now}, 3, 0, 15, 3, 11, false,
         0, {"achievement_dailychallenge"},
         [](const UserDataManager& r) { EXPECT_EQ(r.getDCLevelStatus(10), ChallengeStatus::Completed); }},
        {"out of time", [](UserDataManager&) {},
         {.starClock = 4, .pack = 1, .level = 1, .nextLevel = 2}, 0, 0, 0, 0, 2, false, 0, {},
         [](const UserDataManager& r) { EXPECT_EQ(r.getCoinCount(), 0); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh record for each case, since coins and totals are checked as absolute amounts and
        // would otherwise carry over.
        UserDataManager record;
        c.before(record);
        // Changes the record as well as returning the award, so the seeding has to come before it
        // and the record's checks after it.
        const Award a = settle(c.end, record);
        EXPECT_EQ(a.stars, c.stars);
        EXPECT_EQ(a.bestBefore, c.bestBefore);
        EXPECT_EQ(a.coins, c.coins);
        // Holds because in this table coins are paid exactly when the earlier best is beaten.
        EXPECT_EQ(a.improved, c.coins > 0);
        EXPECT_EQ(a.starTotal, c.starTotal);
        // One star is out of reach for a rating-2 car; cases that leave the rating unset expect
        // none locked.
        EXPECT_EQ(a.lockedStars, c.end.carRating == 2 ? 1 : 0);
        EXPECT_EQ(a.nextLevel, c.nextLevel);
        EXPECT_EQ(a.packCompleted, c.packCompleted);
        EXPECT_EQ(a.challengeWaiting, c.challengeWaiting);
        // The award's list is filled only up to achievementCount, so the entries past it are left
        // out of the comparison.
        const std::vector<std::string_view> reported(a.achievements.begin(), a.achievements.begin() + a.achievementCount);
        EXPECT_EQ(reported, c.achievements);
        c.after(record);
    }
}

}  // namespace

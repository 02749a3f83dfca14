// The menus' tables: star totals, pack locking, the level buttons, the level-complete coins and the
// next-level rule.
#include <gtest/gtest.h>

#include "../data/GameStateScope.h"
#include "data/Constants.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"
#include "play/LevelOutcome.h"
#include "screens/MenuRules.h"

namespace {

// Checks the menu and outcome rules as plain functions of a saved record, with no game running.
// Each test fills a UserDataManager through its setters, or through complete(), and compares what
// the functions under outcome and menu return with a table of expected values. Rows that write to
// the record call SetUp again for a fresh one. The button and coin rules take their inputs as
// arguments and leave the record alone.
class MenuRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        game.state.constants.noOfCars = 6;
        record = std::make_unique<UserDataManager>();
    }
    // Completes the first `n` levels of a pack with `stars` stars each, as the level end records them.
    void complete(int pack, int n, int stars = 3) {
        // Levels count from 1. With n = 0 the loop does nothing and only the completed count is
        // stored, as 0.
        for (int l = 1; l <= n; ++l) {
            record->setLevelStatus(pack, l, levelStatus::Completed);
            record->setLevelStarCount(pack, l, stars);
        }
        // The completed count is stored apart from the level statuses, so both have to be set for
        // a pack to look finished.
        record->setPackTotalCompleted(pack, n);
    }
    // Declared before the record, so it is destroyed after it and the state outlives the record.
    tvtest::StateWorld game;
    std::unique_ptr<UserDataManager> record;
};

TEST_F(MenuRulesTest, TotalStarsCountEveryPackLevelAndEveryChallenge) {
    EXPECT_EQ(outcome::totalStars(*record), 0);
    complete(1, 28, 3);
    // Only stars are written here, with no status or completed count, and they must still be added
    // to the totals.
    record->setLevelStarCount(4, 28, 2);
    record->setDCLevelStarCount(1, 1);
    record->setDCLevelStarCount(10, 3);
    EXPECT_EQ(outcome::packStars(*record, 1), 84);
    EXPECT_EQ(outcome::packStars(*record, 4), 2);
    // 28 levels at 3 stars make 84; with 2 from pack 4 and 1 + 3 from the challenges the total is
    // 90.
    EXPECT_EQ(outcome::totalStars(*record), 84 + 2 + 1 + 3);
    // Four packs of 28 levels at 3 stars give 336, and ten challenges at 3 stars give 30 more.
    EXPECT_EQ(Constants::TOTALSTARSACHIEVABLE, 366);
}

TEST_F(MenuRulesTest, APackOpensOnlyWhenEveryLevelOfThePackBeforeIsCompleted) {
    struct Case {
        const char* what;
        // Index 0 is pack 1, in this array and in the two below.
        int completed[4];
        bool skipLast;  // pack 1's 28th level skipped instead of completed
        bool locked[4];
        bool badge[4];
    };
    // Locking carries forward: in the fourth row pack 2 has 5 of 28, so pack 3 is locked, and pack
    // 4 stays locked although pack 3 holds all 28. The badge needs a full pack that is also open,
    // so pack 3 gets none there.
    const Case cases[] = {
        {"fresh record", {0, 0, 0, 0}, false, {false, true, true, true}, {false, false, false, false}},
        {"pack 1 done", {28, 0, 0, 0}, false, {false, false, true, true}, {true, false, false, false}},
        {"27 completed and one skipped", {27, 0, 0, 0}, true, {false, true, true, true}, {false, false, false, false}},
        {"a locked pack locks the ones after it", {28, 5, 28, 0}, false, {false, false, true, true}, {true, false, false, false}},
        {"everything done", {28, 28, 28, 28}, false, {false, false, false, false}, {true, true, true, true}},
    };
    for (const Case& c : cases) {
        SetUp();
        for (int p = 1; p <= 4; ++p) complete(p, c.completed[p - 1], 2);
        // complete() stored 27 for this row, and the skip does not raise that count, so pack 2
        // stays locked.
        if (c.skipLast) record->setLevelStatus(1, 28, levelStatus::Skipped);
        const auto e = menu::packEntries(*record);
        ASSERT_EQ(e.size(), 4u);
        for (int p = 0; p < 4; ++p) {
            SCOPED_TRACE(std::string(c.what) + ", pack " + std::to_string(p + 1));
            EXPECT_EQ(e[p].locked, c.locked[p]);
            EXPECT_EQ(e[p].badge, c.badge[p]);
            // A locked pack shows nothing earned, whatever the record holds.
            EXPECT_EQ(e[p].completed, c.locked[p] ? 0 : c.completed[p]);
            // Levels were completed with 2 stars each: an open pack with 28 shows 56, while a
            // locked one with 5 shows 0 instead of 10.
            EXPECT_EQ(e[p].stars, c.locked[p] ? 0 : 2 * c.completed[p]);
        }
    }
}

TEST_F(MenuRulesTest, LevelButtonsFollowTheStoredStatus) {
    using L = menu::LevelButtonLook;
    struct Case {
        int status;
        bool first;
        bool interactable;
        L::Picture picture;
    };
    // Being first only lifts Locked to Unlocked; a completed first level keeps its own picture. A
    // status outside the known values, such as 7, is shown as locked.
    const Case cases[] = {
        {levelStatus::Unlocked, false, true, L::Unlocked},   {levelStatus::Completed, false, true, L::Completed},
        {levelStatus::Skipped, false, true, L::Skipped},     {levelStatus::Locked, false, false, L::Locked},
        {levelStatus::Locked, true, true, L::Unlocked},      {7, false, false, L::Locked},
        {levelStatus::Completed, true, true, L::Completed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("status " + std::to_string(c.status) + (c.first ? " on levelbtn_1" : ""));
        const L look = menu::levelButtonLook(c.status, c.first);
        EXPECT_EQ(look.interactable, c.interactable);
        EXPECT_EQ(look.picture, c.picture);
    }
}

TEST_F(MenuRulesTest, CoinsArePaidOnlyForAnImprovedBest) {
    struct Case {
        int stars, best, type, coins;
    };
    // Each star above the best pays 5 coins, and Simulation adds 5 once: 3 stars over a best of 1
    // pay 10, or 15 in Simulation. With no star gained the extra 5 is not paid either.
    const Case cases[] = {
        {3, 0, DrivingType::Casual, 15}, {3, 0, DrivingType::Simulation, 20},
        {3, 1, DrivingType::Casual, 10}, {3, 1, DrivingType::Simulation, 15},
        {1, 0, DrivingType::Casual, 5},  {1, 0, DrivingType::Simulation, 10},
        {2, 2, DrivingType::Simulation, 0}, {1, 3, DrivingType::Casual, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(outcome::levelUpCoins(c.stars, c.best, c.type), c.coins)
            << c.stars << " stars over a best of " << c.best << ", type " << c.type;
}

TEST_F(MenuRulesTest, NextLevelRule) {
    struct Case {
        const char* what;
        bool dc;
        int pack, level, next;
        int packCompleted;   // completed count of `pack`
        int nextChallenge;   // status of challenge `next` (daily challenges only)
        bool allowed;
    };
    // Within a pack the next level is open even if the pack is incomplete. Level 28 leads on only
    // when its pack has all 28 and is not pack 4. A challenge leads on only if its successor
    // exists and is neither waiting nor locked.
    const Case cases[] = {
        {"pack 1 level 5", false, 1, 5, 6, 3, 0, true},
        {"level 27 of an incomplete pack", false, 2, 27, 28, 10, 0, true},
        {"level 28 of a complete pack 1", false, 1, 28, 29, 28, 0, true},
        {"level 28 of a complete pack 3", false, 3, 28, 29, 28, 0, true},
        {"level 28 of an incomplete pack", false, 1, 28, 29, 27, 0, false},
        {"level 28 of the last pack", false, 4, 28, 29, 28, 0, false},
        {"challenge whose successor waits", true, 0, 3, 4, 0, ChallengeStatus::WaitingForTime, false},
        {"challenge whose successor is locked", true, 0, 3, 4, 0, ChallengeStatus::Locked, false},
        {"challenge whose successor is unlocked", true, 0, 3, 4, 0, ChallengeStatus::Unlocked, true},
        {"challenge whose successor is completed", true, 0, 9, 10, 0, ChallengeStatus::Completed, true},
        {"the last challenge", true, 0, 10, 11, 0, ChallengeStatus::Unlocked, false},
    };
    for (const Case& c : cases) {
        SetUp();
        if (c.pack > 0) record->setPackTotalCompleted(c.pack, c.packCompleted);
        // Challenge 10 has 11 as its next number, which is past the maximum, so no status is
        // stored for it and the rule must refuse on the number alone.
        if (c.dc && c.next <= Constants::MAXDAILYCHALLENGE) record->setDCLevelStatus(c.next, c.nextChallenge);
        EXPECT_EQ(menu::nextLevelAllowed(*record, c.dc, c.pack, c.level, c.next), c.allowed) << c.what;
    }
}

}  // namespace

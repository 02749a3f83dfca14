// What a progress record earns, as the sign-in reports it.
#include "services/AchievementManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "../data/GameStateScope.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"

TEST(AchievementManager, ARecordEarnsWhatItsLevelsChallengesAndBoughtCarsSay) {
    // Declared before the case table, so it is still alive while every record in the loop is built
    // and destroyed.
    tvtest::StateWorld game;
    using A = AchievementManager;
    struct Case {
        const char* what;
        std::function<void(UserDataManager&)> play;
        int carsBought;
        std::vector<std::string_view> earned;
    };
    // Marks all 28 levels of a pack completed with the same star count. The totals decide the
    // cases below: one pack at 1 star gives 28 and earns neither star achievement, while two packs
    // at 3 stars give 2 x 28 x 3 = 168 and earn both. The [&] lambdas in the table hold a
    // reference to this one, so it must stay in scope until the loop ends.
    const auto packDone = [](UserDataManager& r, int pack, int stars) {
        for (int l = 1; l <= 28; ++l) {
            r.setLevelStatus(pack, l, levelStatus::Completed);
            r.setLevelStarCount(pack, l, stars);
        }
    };
    const Case cases[] = {
        {"a new record", [](UserDataManager&) {}, 0, {}},
        {"level 5 of pack 2", [](UserDataManager& r) { r.setLevelStatus(2, 5, levelStatus::Completed); }, 0,
         {A::achievement_casual_parking}},
        {"level 5 skipped", [](UserDataManager& r) { r.setLevelStatus(1, 5, levelStatus::Skipped); }, 0, {}},
        {"pack 1 with one star each", [&](UserDataManager& r) { packDone(r, 1, 1); }, 0,
         {A::achievement_steady_steering, A::achievement_casual_parking}},
        {"packs 1 and 2 with three stars", [&](UserDataManager& r) { packDone(r, 1, 3), packDone(r, 2, 3); }, 0,
         {A::achievement_steady_steering, A::achievement_oversteer_pro, A::achievement_casual_parking,
          A::achievement_50stars, A::achievement_100stars}},
        {"pack 4 alone is no pack achievement", [&](UserDataManager& r) { packDone(r, 4, 0); }, 0,
         {A::achievement_casual_parking}},
        {"the last daily challenge", [](UserDataManager& r) { r.setDCLevelStatus(10, ChallengeStatus::Completed); }, 0,
         {A::achievement_dailychallenge}},
        {"one car bought", [](UserDataManager&) {}, 1, {A::achievement_carupgradeI}},
        {"two cars bought", [](UserDataManager&) {}, 2, {A::achievement_carupgradeI, A::achievement_carupgradeII}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new record per case keeps one case's levels out of the next.
        UserDataManager record;
        c.play(record);
        auto got = AchievementManager::earnedBy(record, c.carsBought);
        auto want = c.earned;
        // The vectors compare element by element, so both are sorted first and the order in which
        // earnedBy lists its results does not matter.
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        EXPECT_EQ(got, want);
    }
}

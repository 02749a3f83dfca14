// Which reminders a pause leaves behind, from the record and the clock.
#include <gtest/gtest.h>

#include <limits>

#include "../data/RecordFixture.h"
#include "data/Enums.h"
#include "platform/Log.h"
#include "services/NotificationManager.h"

namespace {

class RemindersTest : public tvtest::RecordFixture {};

// Unlock times are built as kNow plus a wait. At this size a double still resolves well under a
// microsecond, so waits such as 42.2 s keep their fraction and exercise the rounding up.
constexpr double kNow = 300000000.0;
const char kChallenge[] = "DailyChallenge Unlocked";

TEST_F(RemindersTest, OnePerWaitingChallengeThenTheGeneralOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<double> waits;  // seconds until each waiting challenge (challenges 2, 3, ...) opens
        std::vector<long long> seconds;  // the reminders' fire times, the general one last
        // The general reminder's interval in minutes after the call. It starts at 1440 and doubles
        // when a challenge opens in that same minute: 86459 s lies in minute 1440, so the general
        // one moves to 2880 min = 172800 s. Challenges are compared once, in order, which is why
        // waits of 2880 and then 1440 minutes end at 2880 although the first challenge already
        // fires then.
        int intervalAfter;
    } cases[] = {
        {"nothing waiting", {}, {86400}, 1440},
        {"90 min 30 s: at the second it opens", {90 * 60 + 30}, {5430, 86400}, 1440},
        {"89 min 59.9 s, rounded up", {90 * 60 - 0.1}, {5400, 86400}, 1440},
        {"less than a minute: not at once", {42.2}, {43, 86400}, 1440},
        {"in the general reminder's minute", {1440 * 60 + 59}, {86459, 172800}, 2880},
        {"one doubling leads to the next", {1440 * 60, 2880 * 60}, {86400, 172800, 345600}, 5760},
        {"the other way round only the first doubles", {2880 * 60, 1440 * 60}, {172800, 86400, 172800}, 2880},
        {"already due", {-600}, {0, 86400}, 1440},
        {"no time at all", {nan}, {0, 86400}, 1440},
        {"ages away", {1e300}, {NotificationManager::kMaxFireMinutes * 60LL, 86400}, 1440},
    };
    for (const Case& c : cases) {
        UserDataManager record;
        for (size_t i = 0; i < c.waits.size(); ++i) {
            // Challenge numbers start at 1 and indices at 0. Index 0 is set to completed below, so
            // the first wait goes to index 1, which is challenge 2.
            DailyChallengeData& d = record.challengeData[i + 1];
            d.challengestatus = ChallengeStatus::WaitingForTime;
            d.unlockTime = kNow + c.waits[i];
        }
        record.challengeData[0].challengestatus = ChallengeStatus::Completed;
        // Passed by reference and changed by the call, so each case starts again from 1440.
        int interval = 1440;
        const auto out = NotificationManager::remindersFor(record, kNow, 2, interval);
        // Stops the test on a size mismatch, because the loop below indexes c.seconds by the size
        // of out.
        ASSERT_EQ(out.size(), c.seconds.size()) << c.name;
        for (size_t i = 0; i < out.size(); ++i) {
            EXPECT_EQ(out[i].fireInSeconds, c.seconds[i]) << c.name << " #" << i;
            // Whole minutes, rounded down: 43 s is minute 0 and 5430 s is minute 90.
            EXPECT_EQ(out[i].fireInMinutes, c.seconds[i] / 60) << c.name << " #" << i;
            EXPECT_EQ(out[i].channelId, "50");
            EXPECT_EQ(out[i].largeIcon, "app_icon");
            EXPECT_EQ(out[i].smallIcon, "small_icon_1");
            const bool general = i + 1 == out.size();
            EXPECT_EQ(out[i].title, general ? "Dodge The Obstacles!" : kChallenge) << c.name;
        }
        EXPECT_EQ(interval, c.intervalAfter) << c.name;
    }
}

TEST_F(RemindersTest, OnlyWaitingChallengesAreAnnouncedAndTheTextsAreTheGames) {
    UserDataManager record;
    record.challengeData[0].challengestatus = ChallengeStatus::Completed;
    record.challengeData[1].challengestatus = ChallengeStatus::Unlocked;
    record.challengeData[1].unlockTime = kNow + 600;  // a time, but not waiting
    record.challengeData[2].challengestatus = ChallengeStatus::WaitingForTime;
    record.challengeData[2].unlockTime = kNow + 600;
    int interval = 1440;
    const auto out = NotificationManager::remindersFor(record, kNow, 0, interval);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].text, "New Daily Challenge Is Waiting For You.\n Can You Park The Car In This Challenge?");
    EXPECT_EQ(out[0].fireInSeconds, 600);
    const char* titles[4] = {"Can You Park?", "Show Your Skills!", "Dodge The Obstacles!", "Get 3 Stars!"};
    const char* texts[4] = {"Perfect The Art Of Parking By Playing Now!", "New Level Awaits You To Show Your Skills.",
                            "Complete The Level With Your Skilled Driving.", "Complete New Levels And Try To Get 3 Stars."};
    UserDataManager fresh;
    // The third argument picks the general text, 0 to 3. A fresh record has no waiting challenge,
    // so the general reminder stands alone at index 0.
    for (int r = 0; r < 4; ++r) {
        const auto g = NotificationManager::remindersFor(fresh, kNow, r, interval);
        ASSERT_EQ(g.size(), 1u);
        EXPECT_EQ(g[0].title, titles[r]);
        EXPECT_EQ(g[0].text, texts[r]);
    }
}

TEST_F(RemindersTest, UnusableTimesAreLogged) {
    tv::LogCapture log;
    // NaN cannot be ordered against the clock and yields 0 s, while infinity is capped at the
    // longest allowed delay.
    EXPECT_EQ(NotificationManager::secondsUntil(std::numeric_limits<double>::quiet_NaN(), kNow), 0);
    EXPECT_TRUE(log.contains("no usable unlock time"));
    EXPECT_EQ(NotificationManager::secondsUntil(std::numeric_limits<double>::infinity(), kNow),
              NotificationManager::kMaxFireMinutes * 60LL);
    EXPECT_TRUE(log.contains("ten years"));
}

}  // namespace

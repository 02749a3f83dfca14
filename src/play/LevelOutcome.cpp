/*
 * Works out what a finished parking run earns and writes the result into the progress record.
 * settle() fills an Award from the star clock and the car's rating, passes it to settleStars() for
 * the best stars, coins and total, and then to the challenge or the pack path, which updates
 * statuses and opens what comes next. The helpers in the outcome namespace only compute and leave
 * the record unchanged. Several steps read an old value before it is overwritten, so their order
 * matters.
 */
#include "play/LevelOutcome.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"
#include "services/AchievementManager.h"

namespace {

// An achievement beyond the array's six slots is dropped; the count doubles as the next free
// index.
void unlock(Award& award, std::string_view achievement) {
    if (award.achievementCount < static_cast<int>(award.achievements.size()))
        award.achievements[static_cast<size_t>(award.achievementCount++)] = achievement;
}

// The best stars: a better run is stored and paid for, and the star total's milestones come with it.
void settleStars(const LevelEnd& end, UserDataManager& record, Award& award) {
    // Read before the store below, since both the improvement and the coins are measured against
    // the old best.
    award.bestBefore = end.dailyChallenge ? record.getDCLevelStarCount(end.level)
                                          : record.getLevelStarCount(end.pack, end.level);
    award.improved = award.bestBefore < award.stars;
    if (award.improved) {
        award.coins = outcome::levelUpCoins(award.stars, award.bestBefore, end.drivingType);
        record.setCoinCount(record.getCoinCount() + award.coins);
        if (end.dailyChallenge)
            record.setDCLevelStarCount(end.level, award.stars);
        else
            record.setLevelStarCount(end.pack, end.level, award.stars);
    }
    // Summed after the store, so this run's stars count. A total of 120 after an improvement adds
    // both the 50 and the 100 star achievements, whether or not an earlier run had already reached
    // them.
    award.starTotal = outcome::totalStars(record);
    if (award.improved) {
        if (award.starTotal >= 50) unlock(award, AchievementManager::achievement_50stars);
        if (award.starTotal >= 100) unlock(award, AchievementManager::achievement_100stars);
        if (award.starTotal >= 250) unlock(award, AchievementManager::achievement_250stars);
    }
}

// A completed challenge opens its locked successor a day later.
void settleChallenge(const LevelEnd& end, UserDataManager& record, Award& award) {
    record.setDCLevelStatus(end.level, ChallengeStatus::Completed);
    const int next = end.level + 1;
    // Only a Locked successor is touched, so replaying a challenge does not restart a wait that is
    // under way.
    if (end.nextLevel <= Constants::MAXDAILYCHALLENGE && record.getDCLevelStatus(next) == ChallengeStatus::Locked) {
        record.setDCLevelStatus(next, ChallengeStatus::WaitingForTime);
        record.setDCTime(next, end.clockTime, Constants::INTERVAL_DAILYCHALL_IN_SECONDS);
        award.challengeWaiting = next;
    }
}

// A completed pack level opens the next level; the pack's last open level completes the pack and opens
// the next pack's first level.
void settlePackLevel(const LevelEnd& end, UserDataManager& record, Award& award) {
    const int pack = end.pack;
    int total = record.getPackTotalCompleted(pack);
    // Checked before the level is marked Completed further down, so a replay does not raise the
    // pack's count again.
    if (record.getLevelStatus(pack, end.level) != levelStatus::Completed) {
        total += 1;
        record.setPackTotalCompleted(pack, total);
    }
    if (award.nextLevel > Constants::MAXLEVELSPERPACK) {
        award.nextLevel = 1;
    } else {
        const int ns = record.getLevelStatus(pack, award.nextLevel);
        // A Completed or Skipped level keeps its status instead of falling back to Unlocked.
        if (ns != levelStatus::Completed && ns != levelStatus::Skipped)
            record.setLevelStatus(pack, award.nextLevel, levelStatus::Unlocked);
    }
    record.setLevelStatus(pack, end.level, levelStatus::Completed);
    if (total != Constants::MAXLEVELSPERPACK) return;
    award.packCompleted = true;
    if (pack == 1) unlock(award, AchievementManager::achievement_steady_steering);
    if (pack == 2) unlock(award, AchievementManager::achievement_oversteer_pro);
    if (pack == 3) unlock(award, AchievementManager::achievement_parkitect);
    // The next pack opens at its first level, whichever level completed this one.
    if (pack + 1 <= Constants::MAXPACK && record.getLevelStatus(pack + 1, 1) != levelStatus::Completed)
        record.setLevelStatus(pack + 1, 1, levelStatus::Unlocked);
}

}  // namespace

Award settle(const LevelEnd& end, UserDataManager& record) {
    Award award;
    award.stars = outcome::starsEarned(end.starClock);
    award.lockedStars = outcome::lockedStars(end.carRating);
    award.nextLevel = end.nextLevel;
    if (end.dailyChallenge && end.level == Constants::MAXDAILYCHALLENGE)
        unlock(award, AchievementManager::achievement_dailychallenge);
    if (!end.dailyChallenge && end.level == 5) unlock(award, AchievementManager::achievement_casual_parking);
    settleStars(end, record, award);
    if (end.dailyChallenge)
        settleChallenge(end, record, award);
    else
        settlePackLevel(end, record, award);
    return award;
}

namespace outcome {

// A clock of 1 gives 3 stars and a clock of 3 gives 1; values outside that range, such as 0 or 4,
// give none.
int starsEarned(int starClock) { return starClock >= 1 && starClock <= 3 ? 4 - starClock : 0; }

int levelUpCoins(int stars, int best, int drivingType) {
    if (best >= stars) return 0;
    // Three stars over a best of 1 with a driving type of 1 pay 5 * (3 - 1 + 1) = 15 coins.
    return 5 * (stars - best + drivingType);
}

int lockedStars(int carRating) { return carRating == 2 ? 1 : carRating == 1 ? 2 : 0; }

int packStars(const UserDataManager& record, int pack) {
    int s = 0;
    for (int l = 1; l <= Constants::MAXLEVELSPERPACK; ++l) s += record.getLevelStarCount(pack, l);
    return s;
}

int totalStars(const UserDataManager& record) {
    int s = 0;
    for (int p = 1; p <= Constants::MAXPACK; ++p) s += packStars(record, p);
    // A record holding fewer challenges than the maximum is summed only as far as its entries go.
    const int challenges = std::min<int>(Constants::MAXDAILYCHALLENGE, static_cast<int>(record.challengeData.size()));
    for (int c = 1; c <= challenges; ++c) s += record.getDCLevelStarCount(c);
    return s;
}

}  // namespace outcome

/*
 * Sends achievements and scores to the games service and works out from a saved record which
 * achievements it earns. Reports are dropped while signed out, whereas the two screens go through
 * whenSignedIn, which starts a sign-in if needed. A sign-in that succeeds there calls signedIn,
 * which runs the installed report before the screen opens.
 */
#include "services/AchievementManager.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameState.h"
#include "data/UserDataManager.h"
#include "platform/Log.h"
#include "platform/services/Services.h"


namespace {

tv::GamesService& games() { return *tv::services().games; }

// Runs `then` once the player is signed in, starting a sign-in first if needed; nothing on a refusal.
template <class F>
void whenSignedIn(F then) {
    if (games().isSignedIn()) {
        then();
        return;
    }
    // The callback holds its own copy of then, so it stays valid if the answer comes after
    // whenSignedIn has returned.
    games().signIn([then](bool ok) {
        if (!ok) return;
        AchievementManager::signedIn();
        then();
    });
}

}  // namespace

void AchievementManager::reportAchievement(std::string_view id) {
    if (!games().isSignedIn()) return;
    games().unlockAchievement(id);
}

void AchievementManager::reportScore(int score) {
    if (!games().isSignedIn()) return;
    games().submitScore(leaderboard_ID, score, [](bool ok) {
        if (ok) tv::logInfo("SCORE REPORTED SUCCESSFULLY");
    });
}

void AchievementManager::showAchievement() {
    whenSignedIn([] { games().showAchievements(); });
}

void AchievementManager::showLeaderBoard() {
    whenSignedIn([] { games().showLeaderboard(leaderboard_ID); });
}

void AchievementManager::signedIn() {
    // Without an installed callback a sign-in reports nothing.
    if (GameState::current().records.signedInReport) GameState::current().records.signedInReport();
}

std::vector<std::string_view> AchievementManager::earnedBy(const UserDataManager& record, int carsBought) {
    std::vector<std::string_view> earned;
    int stars = 0;
    bool levelFive = false;
    for (int pack = 1; pack <= Constants::MAXPACK; ++pack) {
        int completed = 0;
        for (int level = 1; level <= Constants::MAXLEVELSPERPACK; ++level) {
            // Negative counts add nothing: 3, -1 and 2 give 5.
            stars += std::max(0, record.getLevelStarCount(pack, level));
            if (record.getLevelStatus(pack, level) == levelStatus::Completed) ++completed;
        }
        levelFive = levelFive || record.getLevelStatus(pack, 5) == levelStatus::Completed;
        static constexpr std::string_view packAchievements[] = {achievement_steady_steering, achievement_oversteer_pro,
                                                                achievement_parkitect};
        // Three packs have an achievement of their own; the pack <= 3 test comes first and also
        // keeps the index within the array.
        if (pack <= 3 && completed == Constants::MAXLEVELSPERPACK) earned.push_back(packAchievements[pack - 1]);
    }
    // Daily challenge stars join the same total as the level stars.
    for (int c = 1; c <= Constants::MAXDAILYCHALLENGE; ++c) stars += std::max(0, record.getDCLevelStarCount(c));
    if (levelFive) earned.push_back(achievement_casual_parking);
    // The thresholds are separate tests, so 120 stars earn both the 50 and the 100 achievement.
    if (stars >= 50) earned.push_back(achievement_50stars);
    if (stars >= 100) earned.push_back(achievement_100stars);
    if (stars >= 250) earned.push_back(achievement_250stars);
    if (record.getDCLevelStatus(Constants::MAXDAILYCHALLENGE) == ChallengeStatus::Completed)
        earned.push_back(achievement_dailychallenge);
    if (carsBought >= 1) earned.push_back(achievement_carupgradeI);
    if (carsBought >= 2) earned.push_back(achievement_carupgradeII);
    return earned;
}

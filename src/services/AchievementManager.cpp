#include "services/AchievementManager.h"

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
    games().signIn([then](bool ok) {
        if (ok) then();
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

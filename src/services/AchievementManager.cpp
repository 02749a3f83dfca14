#include "services/AchievementManager.h"

#include <string>

#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/Log.h"

namespace {

bool signedIn() { return tv::Conditions::get().signedIn; }

// A sign-in started by a button; this build's service answers at once.
bool signInForScreen() {
    tv::CallLog::add("games.sign-in");
    tv::Conditions& c = tv::Conditions::get();
    if (c.signInResult) c.signedIn = true;
    return c.signedIn;
}

}  // namespace

void AchievementManager::reportAchievement(std::string_view id) {
    if (!signedIn()) return;
    tv::CallLog::add("games.achievement " + std::string(id));
}

void AchievementManager::reportScore(int score) {
    if (!signedIn()) return;
    tv::CallLog::add("games.score " + std::to_string(score));
    tv::logInfo("SCORE REPORTED SUCCESSFULLY");
}

void AchievementManager::showAchievement() {
    if (signedIn() || signInForScreen()) tv::CallLog::add("games.show achievements");
}

void AchievementManager::showLeaderBoard() {
    if (signedIn() || signInForScreen()) tv::CallLog::add("games.show leaderboard");
}

/*
 * Records score reports and screen requests as lines in the call log instead of contacting a games
 * service, with the sign-in state read from and written to tv::Conditions.
 */
#include "services/AchievementScreens.h"

#include <string>

#include "platform/CallLog.h"
#include "platform/Conditions.h"
#include "platform/Log.h"

namespace AchievementScreens {
namespace {

bool signedIn() { return tv::Conditions::get().signedIn; }

// A sign-in started by a button; this build's service answers at once.
bool signInForScreen() {
    tv::CallLog::add("games.sign-in");
    tv::Conditions& c = tv::Conditions::get();
    // A refused sign-in leaves signedIn false, so the calling function then logs no screen.
    if (c.signInResult) c.signedIn = true;
    return c.signedIn;
}

}  // namespace

void reportScore(int score) {
    if (!signedIn()) return;
    tv::CallLog::add("games.score " + std::to_string(score));
    tv::logInfo("SCORE REPORTED SUCCESSFULLY");
}

void showAchievement() {
    if (signedIn() || signInForScreen()) tv::CallLog::add("games.show achievements");
}

void showLeaderBoard() {
    if (signedIn() || signInForScreen()) tv::CallLog::add("games.show leaderboard");
}

}  // namespace AchievementScreens

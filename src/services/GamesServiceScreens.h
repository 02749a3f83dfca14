#pragma once
// The games service's own screens, drawn by the game when the service has none (a desktop, the
// automation): the ten achievements with a title, a line of description, a picture and whether (and
// when) each was unlocked; the leaderboard ranking every player at the cloud location by star total,
// the player's own row marked. Each is a panel over the home menu, closed with its button or the back
// key, which brings the home menu back in front.
#include <functional>
#include <string_view>

#include "platform/Component.h"

namespace tv {
struct RankEntry;
struct AchievementUnlock;
struct SignInOffer;
}  // namespace tv

struct CloudCopySummary;

class GamesServiceScreens {
public:
    // Lets the games service open the screens (when it is one without screens of its own).
    static void install();
    // Opens one of them: the leaderboard, or the achievements.
    static void open(bool leaderboard);
    // Asks the player whether to sign in where the offer says.
    static void openSignIn(const tv::SignInOffer& offer);
    // Asks the player which of two saved games to keep; `answer` gets true for the local one. Without a
    // world to show it in, the question is not asked and nothing is answered.
    static void askConflict(const CloudCopySummary& local, const CloudCopySummary& cloud, std::function<void(bool)> answer);

    struct AchievementInfo {
        std::string_view id, title, description, picture;
    };
    static const AchievementInfo achievements[10];
};

class AchievementsScreen : public tv::Component {
    TV_COMPONENT(AchievementsScreen)
public:
    AchievementsScreen();
    void onEnable() override;
    void update() override;
    void close();
    int previousScreen = 0;
};

class LeaderboardScreen : public tv::Component {
    TV_COMPONENT(LeaderboardScreen)
public:
    LeaderboardScreen();
    void onEnable() override;
    void update() override;
    void close();
    int previousScreen = 0;
};

// The sign-in dialog: the profile name and where the cloud copy lives, a folder (the default one
// offered, or any folder typed) or a WebDAV server with user and password. SIGN IN (or Return) tries
// it: on success the dialog closes and the waiting sign-in goes on; on a refusal the reason shows and
// the player may correct it. NOT NOW (or the back key) answers no. The password is handed to the games
// service and cleared from the dialog when it closes.
class SignInDialog : public tv::Component {
    TV_COMPONENT(SignInDialog)
public:
    SignInDialog();
    void onEnable() override;
    void onDisable() override;
    void update() override;
    // Fills the fields from the offer.
    void offer(const tv::SignInOffer& offer);
    void chooseFolder() { choose("folder"); }
    void chooseServer() { choose("webdav"); }
    void accept();
    void cancel();
    int previousScreen = 0;

private:
    void choose(const std::string& kind);
    void say(const std::string& message, bool trying);
    void close();
    std::string kind_ = "folder";
    int attempt_ = 0;      // the sign-in in flight; a later answer or a closing outdates it
    bool trying_ = false;
};

// Two saved games that each have progress the other lacks, side by side (stars, coins, played time,
// when saved): the player keeps one with its KEEP THIS ONE; the other is kept aside at the cloud. The
// back key leaves both as they are (the next completed level asks again).
class CloudConflictDialog : public tv::Component {
    TV_COMPONENT(CloudConflictDialog)
public:
    CloudConflictDialog();
    void onEnable() override;
    void update() override;
    void show(const CloudCopySummary& local, const CloudCopySummary& cloud, std::function<void(bool)> answer);
    void keepLocal() { choose(true); }
    void keepCloud() { choose(false); }
    int previousScreen = 0;

private:
    void choose(bool local);
    std::function<void(bool)> answer_;
};

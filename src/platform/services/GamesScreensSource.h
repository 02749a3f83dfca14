#pragma once
// GamesScreensSource: a games service with no screens of its own (the desktop's, the automation's)
// hands the game what its own achievements and leaderboard screens show, and asks the game to open
// them. The game finds it with a dynamic_cast of its games service; a service that has its own screens
// simply is not one.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace tv {

struct AchievementUnlock {
    std::string id;
    double unlockedAt = 0;  // seconds since 1970-01-01 UTC
};

struct RankEntry {
    std::string profile;
    int stars = 0;
    bool own = false;  // the signed-in player's row
};

// Where a sign-in would keep the player's cloud copy: shown by the game's sign-in dialog.
struct SignInOffer {
    std::string profile;   // the name the player's progress goes under
    std::string location;  // where, in words the player can check (a folder, a server)
    // What the dialog starts with: a folder, or a WebDAV server's address and user.
    std::string kind = "folder";  // "folder" or "webdav"
    std::string folder, url, user;
    std::string message;  // why the player is asked again (a refused password, ...), else empty
    // Shown in the empty password field: where a typed password is kept when no keyring keeps it
    // (a browser, a desktop without one), else empty.
    std::string passwordNote;
};

// Where the player chose, in the sign-in dialog, to keep the cloud copy.
struct SignInChoice {
    std::string profile;
    std::string kind = "folder";  // "folder" or "webdav"
    std::string folder;           // kind folder: a full path ("~/" is the home folder)
    std::string url, user;        // kind webdav
    std::string password;         // kind webdav; kept in the keyring, never in a file or the log
};

class GamesScreensSource {
public:
    virtual ~GamesScreensSource() = default;
    // The signed-in player's unlocked achievements (none when signed out); `done` on the main thread.
    virtual void loadAchievements(std::function<void(std::vector<AchievementUnlock>)> done) = 0;
    // Every player's star total, most stars first; `done` on the main thread.
    virtual void loadLeaderboard(std::function<void(std::vector<RankEntry>)> done) = 0;
    // Installed by the game: opens its achievements (false) or leaderboard (true) screen.
    std::function<void(bool leaderboard)> showScreen;
    // Installed by the game: shows its sign-in dialog with the offer. While it is installed, a sign-in
    // with nothing configured asks the player through it; the dialog answers with answerSignIn.
    std::function<void(const SignInOffer&)> showSignIn;
    // How the game installs both (a service that wraps another installs them there).
    virtual void installScreens(std::function<void(bool leaderboard)> screen,
                                std::function<void(const SignInOffer&)> signIn) {
        showScreen = std::move(screen);
        showSignIn = std::move(signIn);
    }
    // The player's answer to the sign-in dialog; the sign-in waiting for it then ends.
    virtual void answerSignIn(bool accepted) = 0;
    // The player's choice in the sign-in dialog: signs in there. `result` (main thread) says whether it
    // worked and, if not, why in words for the player; on success the waiting sign-in then ends well,
    // on failure it keeps waiting (the player may correct the choice, or answer no).
    virtual void signInAs(const SignInChoice& choice, std::function<void(bool ok, std::string message)> result) = 0;
};

}  // namespace tv

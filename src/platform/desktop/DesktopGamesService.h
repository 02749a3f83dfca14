#pragma once
// The desktop's games service: the player's cloud location (a folder or a WebDAV server, see
// CloudLocation) under a profile name takes the place of a phone's games account. Saved games,
// achievements and the star-total leaderboard are kept there (CloudSaves); the "own screens" are the
// game's, reached through `showScreen`.
//
// The account is kept in cloud.json of the data folder: {"profile", "kind": "folder"|"webdav", "folder"}
// or {"profile", "kind", "url", "user"}; a WebDAV password only in the keyring or this run's memory.
// A configured location that answers signs in silently when the service starts; signIn() checks it
// again, or, with nothing configured, offers the default folder under the player's login name through
// the game's sign-in dialog (`showSignIn`) when the game installed one, else answers false. In the
// dialog the player may choose any folder or a WebDAV server instead (`signInAs`); a sign-in the player
// started whose configured location refuses it (a password this run does not know, a server that moved)
// asks through the dialog too, saying why.
//
// The location is only ever touched by one worker thread; every result is handed back on the main
// thread by pump(), which the game calls once a frame. Log lines are written on the main thread too.
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/desktop/CloudCheck.h"
#include "platform/desktop/CloudSaves.h"
#include "platform/desktop/SavedGameKeeper.h"
#include "platform/desktop/SecretStore.h"
#include "platform/services/GamesScreensSource.h"
#include "platform/services/GamesService.h"

namespace tv::desktop {

struct CloudAccount {
    std::string profile;
    std::string kind = "folder";  // "folder" or "webdav"
    std::string folder;           // kind folder
    std::string url, user;        // kind webdav
};

class DesktopGamesService : public tv::GamesService, public tv::GamesScreensSource {
public:
    // `secrets` outlives the service. With `startSilently` the configured account is checked at once.
    DesktopGamesService(std::filesystem::path dataDir, SecretStore& secrets, bool startSilently = true);
    ~DesktopGamesService() override;

    // The folder offered first: "cloud" in the data folder ($XDG_DATA_HOME/tovrel, or --data-dir).
    std::filesystem::path defaultFolder() const;
    // The profile offered first: the login name (letters, digits, '_' and '-'), else "Player".
    static std::string defaultProfile();
    std::optional<CloudAccount> account() const { return account_; }

    // Signs in with details the player gave; on success they are kept (cloud.json, the keyring).
    // `done` gets whether it worked and, if not, a message for the player (no secret in it). With
    // `fullCheck` the location must also list, keep, give back and remove a small file (CloudCheck).
    void signInWith(const CloudAccount& account, const std::string& password,
                    std::function<void(bool ok, std::string message)> done, bool fullCheck = false);
    // Checks a location step by step without signing in to it (`tovrel --check-cloud`).
    void checkLocation(const CloudAccount& account, const std::string& password,
                       std::function<void(std::vector<CheckStep>)> done);
    // The name of an account's password in the keyring.
    static std::string secretName(const CloudAccount& a) { return a.url + " " + a.user; }
    void signOut();

    // What the game's own screens show, fetched from the location.
    void fetchAchievements(std::function<void(std::map<std::string, double>)> done);
    void fetchLeaderboard(std::function<void(std::vector<LeaderboardEntry>)> done);
    // settings.json at the location (empty when signed out, absent or unreadable).
    void fetchSettings(std::function<void(std::string)> done);

    // What the cloud holds of a saved game right now and how many copies of it are kept aside, read on
    // the worker while the caller waits (the automation's `expect cloud`); nothing when signed out.
    struct StoredCopy {
        SavedGame game;
        int aside = 0;
    };
    std::optional<StoredCopy> storedCopy(const std::string& name);

    // Hands finished results to their callbacks (main thread). Returns how many ran.
    int pump();
    // Waits until every request made so far has finished and its result ran (tests, shutdown).
    void drain();

    // tv::GamesScreensSource
    void answerSignIn(bool accepted) override;
    void signInAs(const tv::SignInChoice& choice, std::function<void(bool ok, std::string message)> result) override;
    void loadAchievements(std::function<void(std::vector<tv::AchievementUnlock>)> done) override;
    void loadLeaderboard(std::function<void(std::vector<tv::RankEntry>)> done) override;

    // tv::GamesService
    bool isSignedIn() const override { return signedIn_; }
    void signIn(std::function<void(bool)> done) override;
    void unlockAchievement(std::string_view id) override;
    void submitScore(std::string_view leaderboard, int64_t score, std::function<void(bool)> done) override;
    void showAchievements() override;
    void showLeaderboard(std::string_view leaderboard) override;
    void openSavedGame(const std::string& name, std::function<void(ServiceStatus, tv::SavedGame)> done) override;
    void readSavedGame(const tv::SavedGame& game, std::function<void(ServiceStatus, std::string)> done) override;
    void commitSavedGame(const tv::SavedGame& game, std::string bytes, double playedSeconds,
                         std::function<void(ServiceStatus)> done) override;
    void settleSavedGame(const tv::SavedGame& game, std::string bytes, double playedSeconds, bool keepThese,
                         std::function<void(ServiceStatus)> done) override;

private:
    using Job = std::function<std::function<void()>()>;  // runs on the worker, returns the main-thread result
    void post(Job job);
    void run();
    std::unique_ptr<CloudLocation> makeLocation(const CloudAccount& a, const std::string& password, std::string* why);
    void loadAccount();
    void saveAccount() const;
    // Asks the player through the dialog, starting from the configured account when there is one.
    void askPlayer(std::function<void(bool)> done, std::string message);

    std::filesystem::path dataDir_;
    SecretStore& secrets_;
    std::optional<CloudAccount> account_;
    bool signedIn_ = false;
    // Achievements asked of the cloud since this sign-in (main thread); a failed request is forgotten.
    std::set<std::string> achievementsSent_;
    // Owned here, used on the worker only (jobs hold the pointers; replaced only between jobs).
    std::shared_ptr<CloudLocation> location_;
    std::shared_ptr<CloudSaves> saves_;
    std::shared_ptr<SavedGameKeeper> keeper_;  // the saved games of saves_ (worker only)
    // The sign-in waiting for the player's answer to the dialog.
    std::function<void(bool)> waitingSignIn_;

    std::mutex m_;
    std::condition_variable cv_;
    std::deque<Job> jobs_;
    std::deque<std::function<void()>> results_;
    int inFlight_ = 0;
    bool stop_ = false;
    std::thread worker_;
};

}  // namespace tv::desktop

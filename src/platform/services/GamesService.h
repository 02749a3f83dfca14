#pragma once
// GamesService: the player's games-service account. It signs the player in,
// unlocks achievements, posts leaderboard scores, opens the service's own
// achievements and leaderboard screens, and keeps saved games (named blobs of
// bytes with a played time, used for the cloud copy of the progress record).
//
// Called on the main thread only. Every result comes back through the given
// callback, also on the main thread: a local backend may answer before the
// call returns, a networked one frames later. A callback may be empty.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace tv {

// How a request to an online service ended.
enum class ServiceStatus {
    Success,
    NotSignedIn,   // the request needs a signed-in player
    NetworkError,  // the service could not be reached
    Failed,        // the service refused or broke off the request
};

constexpr const char* statusName(ServiceStatus s) {
    switch (s) {
    case ServiceStatus::Success: return "success";
    case ServiceStatus::NotSignedIn: return "not signed in";
    case ServiceStatus::NetworkError: return "network error";
    case ServiceStatus::Failed: return "failed";
    }
    return "failed";
}

// An opened saved game: what the service knows of it before it is read.
struct SavedGame {
    std::string name;
    bool exists = false;        // false: opening created it, nothing was ever written
    double playedSeconds = 0;   // the played time written with the last commit
    double savedAt = 0;         // unix seconds of that commit (0: not known)
};

class GamesService {
public:
    virtual ~GamesService() = default;

    // ---- account ----
    virtual bool isSignedIn() const = 0;
    // Starts the sign-in of the local player (the service may show its own
    // screen); `done` learns whether the player is signed in afterwards.
    virtual void signIn(std::function<void(bool signedIn)> done) = 0;

    // ---- achievements and leaderboard (both need a signed-in player) ----
    // Unlocks the achievement (progress 100 %). Unlocking it again is harmless.
    virtual void unlockAchievement(std::string_view id) = 0;
    // Posts a score to the leaderboard; `done` learns whether it was taken.
    virtual void submitScore(std::string_view leaderboard, int64_t score, std::function<void(bool ok)> done) = 0;
    // The service's own screens over the game.
    virtual void showAchievements() = 0;
    virtual void showLeaderboard(std::string_view leaderboard) = 0;

    // ---- saved games (need a signed-in player) ----
    // Opens the saved game of that name, creating it if there is none. Two
    // copies in conflict resolve to the one with the longest played time.
    virtual void openSavedGame(const std::string& name, std::function<void(ServiceStatus, SavedGame)> done) = 0;
    // Reads the bytes of an opened saved game (empty when it never was written).
    virtual void readSavedGame(const SavedGame& game, std::function<void(ServiceStatus, std::string bytes)> done) = 0;
    // Writes the bytes and the played time to an opened saved game.
    virtual void commitSavedGame(const SavedGame& game, std::string bytes, double playedSeconds,
                                 std::function<void(ServiceStatus)> done) = 0;
    // Settles two copies the player chose between. With `keepThese`, the stored copy is kept aside and
    // these bytes become the saved game, whatever its played time; otherwise these bytes are kept aside
    // and the stored copy stays. Nothing is deleted either way.
    virtual void settleSavedGame(const SavedGame& game, std::string bytes, double playedSeconds, bool keepThese,
                                 std::function<void(ServiceStatus)> done) = 0;
};

}  // namespace tv

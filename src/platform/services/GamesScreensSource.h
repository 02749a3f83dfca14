#pragma once
// GamesScreensSource: a games service with no screens of its own (the desktop's, the automation's)
// hands the game what its own achievements and leaderboard screens show, and asks the game to open
// them. The game finds it with a dynamic_cast of its games service; a service that has its own screens
// simply is not one.
#include <functional>
#include <string>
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

class GamesScreensSource {
public:
    virtual ~GamesScreensSource() = default;
    // The signed-in player's unlocked achievements (none when signed out); `done` on the main thread.
    virtual void loadAchievements(std::function<void(std::vector<AchievementUnlock>)> done) = 0;
    // Every player's star total, most stars first; `done` on the main thread.
    virtual void loadLeaderboard(std::function<void(std::vector<RankEntry>)> done) = 0;
    // Installed by the game: opens its achievements (false) or leaderboard (true) screen.
    std::function<void(bool leaderboard)> showScreen;
};

}  // namespace tv

#pragma once
// AchievementManager: the games service's achievements, the leaderboard of
// star totals and the service's own achievements and leaderboard screens.
// The ids are the field names themselves. Reports go out only while the
// player is signed in and are not kept for later; the screens ask for a
// sign-in first when needed.
#include <string_view>

class AchievementManager {
public:
    static constexpr std::string_view achievement_casual_parking = "achievement_casual_parking";
    static constexpr std::string_view achievement_steady_steering = "achievement_steady_steering";
    static constexpr std::string_view achievement_oversteer_pro = "achievement_oversteer_pro";
    static constexpr std::string_view achievement_parkitect = "achievement_parkitect";
    static constexpr std::string_view achievement_50stars = "achievement_50stars";
    static constexpr std::string_view achievement_100stars = "achievement_100stars";
    static constexpr std::string_view achievement_250stars = "achievement_250stars";
    static constexpr std::string_view achievement_carupgradeI = "achievement_carupgradeI";
    static constexpr std::string_view achievement_carupgradeII = "achievement_carupgradeII";
    static constexpr std::string_view achievement_dailychallenge = "achievement_dailychallenge";
    static constexpr std::string_view leaderboard_ID = "leaderboard_ID";

    // Unlocks the achievement (progress 100) if signed in.
    static void reportAchievement(std::string_view id);
    // Posts the star total to the leaderboard if signed in.
    static void reportScore(int score);
    // Opens the service's achievements screen, signing in first if needed.
    static void showAchievement();
    // Opens the service's leaderboard screen, signing in first if needed.
    static void showLeaderBoard();
};

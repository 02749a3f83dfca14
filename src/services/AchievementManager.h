#pragma once
// AchievementManager: the games service's achievements, the leaderboard of
// star totals and the service's own achievements and leaderboard screens.
// The ids are the field names themselves. Reports go out only while the
// player is signed in; at sign-in everything the record already earns is
// reported, so nothing earned while signed out is lost. The screens ask for
// a sign-in first when needed.
#include <functional>
#include <string_view>
#include <vector>

class UserDataManager;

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

    // The achievements a record earns as it stands: level 5 of a pack completed, packs 1 to 3 completed, the
    // star totals, the last daily challenge completed, and CAR UPGRADE I and II for the first and the second
    // car bought in the garage (`carsBought`).
    static std::vector<std::string_view> earnedBy(const UserDataManager& record, int carsBought);
    // The player has just signed in: reports what the state's `records.signedInReport` says (the menus install it).
    static void signedIn();
};

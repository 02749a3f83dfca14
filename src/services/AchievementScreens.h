#pragma once
// The games service's star achievements, the star leaderboard and the
// service's own achievements and leaderboard screens, used by the menus and
// the level-complete screen. Reports go out only while the player is signed
// in; the screens ask for a sign-in first when needed.
#include <string_view>

namespace AchievementScreens {

inline constexpr std::string_view achievement_50stars = "achievement_50stars";
inline constexpr std::string_view achievement_100stars = "achievement_100stars";
inline constexpr std::string_view achievement_250stars = "achievement_250stars";
inline constexpr std::string_view leaderboard_ID = "leaderboard_ID";

// Posts the star total to the leaderboard if signed in.
void reportScore(int score);
// Opens the service's achievements screen, signing in first if needed.
void showAchievement();
// Opens the service's leaderboard screen, signing in first if needed.
void showLeaderBoard();

}  // namespace AchievementScreens

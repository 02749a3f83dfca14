#pragma once
// AchievementManager: reports achievements to the games service. The ids are
// the achievement field names; each report reaches the call log as
// `games.achievement ID`.
#include <string_view>

class AchievementManager {
public:
    static constexpr std::string_view achievement_dailychallenge = "achievement_dailychallenge";
    static constexpr std::string_view achievement_casual_parking = "achievement_casual_parking";
    static constexpr std::string_view achievement_steady_steering = "achievement_steady_steering";
    static constexpr std::string_view achievement_oversteer_pro = "achievement_oversteer_pro";
    static constexpr std::string_view achievement_parkitect = "achievement_parkitect";

    static void reportAchievement(std::string_view id);
};

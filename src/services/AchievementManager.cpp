#include "services/AchievementManager.h"

#include <string>

#include "platform/CallLog.h"

void AchievementManager::reportAchievement(std::string_view id) {
    tv::CallLog::add("games.achievement " + std::string(id));
}

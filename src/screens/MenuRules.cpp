#include "screens/MenuRules.h"

#include <algorithm>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"

namespace menu {

int packStars(const UserDataManager& record, int pack) {
    int s = 0;
    for (int l = 1; l <= Constants::MAXLEVELSPERPACK; ++l) s += record.getLevelStarCount(pack, l);
    return s;
}

int totalStars(const UserDataManager& record) {
    int s = 0;
    for (int p = 1; p <= Constants::MAXPACK; ++p) s += packStars(record, p);
    const int challenges = std::min<int>(Constants::MAXDAILYCHALLENGE, static_cast<int>(record.challengeData.size()));
    for (int c = 1; c <= challenges; ++c) s += record.getDCLevelStarCount(c);
    return s;
}

std::vector<PackEntry> packEntries(const UserDataManager& record) {
    std::vector<PackEntry> out(Constants::MAXPACK);
    bool locked = false;
    for (int p = 1; p <= Constants::MAXPACK; ++p) {
        PackEntry& e = out[p - 1];
        if (locked) {
            e.locked = true;
            continue;
        }
        e.completed = record.getPackTotalCompleted(p);
        e.stars = packStars(record, p);
        e.badge = e.completed >= Constants::MAXLEVELSPERPACK;
        if (e.completed < Constants::MAXLEVELSPERPACK) locked = true;
    }
    return out;
}

LevelButtonLook levelButtonLook(int status, bool firstLevelButton) {
    switch (status) {
        case levelStatus::Unlocked: return {true, LevelButtonLook::Unlocked};
        case levelStatus::Completed: return {true, LevelButtonLook::Completed};
        case levelStatus::Skipped: return {true, LevelButtonLook::Skipped};
        default:
            if (firstLevelButton) return {true, LevelButtonLook::Unlocked};
            return {false, LevelButtonLook::Locked};
    }
}

int starsEarned(int index) { return index >= 1 && index <= 3 ? 4 - index : 0; }

int nextCameraMode(int mode) {
    const int next = mode + 1;
    return next >= 0 && next < CameraModes::count ? next : CameraModes::Default;
}

int levelUpCoins(int stars, int best, int drivingType) {
    if (best >= stars) return 0;
    return 5 * (stars - best + drivingType);
}

bool nextLevelAllowed(const UserDataManager& record, bool dailyChallenge, int pack, int level, int nextLevel) {
    if (dailyChallenge) {
        if (level == Constants::MAXDAILYCHALLENGE) return false;
        const int s = record.getDCLevelStatus(nextLevel);
        return s == ChallengeStatus::Unlocked || s == ChallengeStatus::Completed;
    }
    if (pack == Constants::MAXPACK && level == Constants::MAXLEVELSPERPACK) return false;
    if (level == Constants::MAXLEVELSPERPACK) return record.getPackTotalCompleted(pack) >= Constants::MAXLEVELSPERPACK;
    return true;
}

}  // namespace menu

#include "screens/MenuRules.h"

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/UserDataManager.h"
#include "play/LevelOutcome.h"

namespace menu {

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
        e.stars = outcome::packStars(record, p);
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

int nextCameraMode(int mode) {
    const int next = mode + 1;
    // The lower bound also sends a mode below -1 back to Default.
    return next >= 0 && next < CameraModes::count ? next : CameraModes::Default;
}

bool nextLevelAllowed(const UserDataManager& record, bool dailyChallenge, int pack, int level, int nextLevel) {
    if (dailyChallenge) {
        if (level == Constants::MAXDAILYCHALLENGE) return false;
        // The status asked for is that of the challenge to come, not of the one just played.
        const int s = record.getDCLevelStatus(nextLevel);
        return s == ChallengeStatus::Unlocked || s == ChallengeStatus::Completed;
    }
    if (pack == Constants::MAXPACK && level == Constants::MAXLEVELSPERPACK) return false;
    // Going on from the last level means entering another pack, so the whole pack must be
    // completed; within a pack the next level is open without a check.
    if (level == Constants::MAXLEVELSPERPACK) return record.getPackTotalCompleted(pack) >= Constants::MAXLEVELSPERPACK;
    return true;
}

}  // namespace menu

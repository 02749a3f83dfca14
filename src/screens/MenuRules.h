#pragma once
// The menus' rules as plain functions of the progress record, so that the
// screens and the tests read the same tables: what each pack entry of the pack
// list shows, what a level button of the grid shows, the camera button's cycle
// and whether the level-complete screen lets the player go on to the next level.
// The stars and coins of a finished run are the level's (play/LevelOutcome.h).
#include <vector>

class UserDataManager;

namespace menu {

// One entry of the pack list.
struct PackEntry {
    bool locked = false;   // an earlier pack is not complete: not pressable, says which pack opens it
    int completed = 0;     // levels completed (0 while locked)
    int stars = 0;         // stars earned in the pack (0 while locked)
    bool badge = false;    // every level completed
};
// Pack 1 is always open; pack p + 1 opens only once every level of pack p is
// completed (skipped levels do not count), and a locked pack locks all after it.
std::vector<PackEntry> packEntries(const UserDataManager& record);

// One button of the level grid.
struct LevelButtonLook {
    bool interactable = false;
    enum Picture { Locked, Unlocked, Completed, Skipped } picture = Locked;
};
// A level button whose level has the stored status `status`; the button named
// "levelbtn_1" (`firstLevelButton`) is always playable, even when stored as locked.
// A locked level shows the padlock, whatever the grid showed of another pack before.
LevelButtonLook levelButtonLook(int status, bool firstLevelButton);

// The camera placement after a press of the camera button: the next CameraModes
// value, back to Default after the last.
int nextCameraMode(int mode);

// Whether the level-complete screen's next-level button may be pressed.
bool nextLevelAllowed(const UserDataManager& record, bool dailyChallenge, int pack, int level, int nextLevel);

}  // namespace menu

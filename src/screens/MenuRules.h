#pragma once
// The menus' rules as plain functions of the progress record, so that the
// screens and the tests read the same tables: the star total, what each pack
// entry of the pack list shows, what a level button of the grid shows, the
// stars and coins a finished run earns, the camera button's cycle and whether the level-complete screen lets the
// player go on to the next level.
#include <vector>

class UserDataManager;

namespace menu {

// Sum of the best star counts of every pack level and every daily challenge.
int totalStars(const UserDataManager& record);
// Sum of the best star counts of the levels of one pack (from 1).
int packStars(const UserDataManager& record, int pack);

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

// The stars a parked run earns when the level clock's running star is `index`
// (1 to 3): that star and the ones after it, 4 - index; none once the clock ran out.
int starsEarned(int index);

// The camera placement after a press of the camera button: the next CameraModes
// value, back to Default after the last.
int nextCameraMode(int mode);

// Coins for a finished run with `stars` stars over a stored best of `best`: five per
// star gained, plus five for the Simulation driving type; nothing unless the best improves.
int levelUpCoins(int stars, int best, int drivingType);

// Whether the level-complete screen's next-level button may be pressed.
bool nextLevelAllowed(const UserDataManager& record, bool dailyChallenge, int pack, int level, int nextLevel);

}  // namespace menu

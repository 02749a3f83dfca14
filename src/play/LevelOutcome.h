#pragma once
// LevelOutcome: what a parked car earns, settled against the progress record in one place. The level
// controller fills a LevelEnd when the car parks, settle() makes every change the record gets from it
// (the best stars, the coins, the level and pack statuses, the next daily challenge set waiting) and
// returns the Award: what the level-complete screen animates and what the controller reports. Nothing
// here shows, plays or saves anything.
#include <array>
#include <string_view>

class UserDataManager;

// The level controller's view of a level the moment the car parks.
struct LevelEnd {
    int starClock = 1;            // the level clock's running star: 1 to 3, 4 or more once it ran out
    int carRating = 3;            // the parked car's stars (3: every star can be earned)
    int drivingType = 0;          // DrivingType
    bool dailyChallenge = false;
    int pack = 1;                 // from 1; unused for a daily challenge
    int level = 1;                // the level in its pack or the daily challenge, from 1
    int nextLevel = 2;            // the level (or challenge) the next-level button goes to
    double clockTime = 0;         // the game clock (s): a challenge set waiting counts its day from here
};

// What the level's end earned and changed.
struct Award {
    int stars = 0;                // stars of this run, 0 to 3
    int bestBefore = 0;           // the stored best before this run
    int coins = 0;                // coins paid for this run (only for a better best)
    bool improved = false;        // the run beat the stored best: stars and coins were stored
    int starTotal = 0;            // the record's star total after the run
    int lockedStars = 0;          // star slots the car could not earn (3 - its rating, at most 2)
    int nextLevel = 2;            // the next-level button's level (1 after a pack's last level)
    bool packCompleted = false;   // this run completed the last open level of its pack
    int challengeWaiting = 0;     // the daily challenge set waiting for its day (0: none)
    // The achievements the run unlocked, in the order they are reported.
    std::array<std::string_view, 6> achievements{};
    int achievementCount = 0;
};

// Settles a parked run: stores a better best and pays for it, marks the level completed and opens the
// next one (and the next pack's, after a completed pack), or for a daily challenge marks it completed
// and sets a locked successor waiting for a day from `end.clockTime`.
Award settle(const LevelEnd& end, UserDataManager& record);

namespace outcome {

// The stars a parked run earns when the level clock's running star is `starClock` (1 to 3): that star
// and the ones after it, 4 - starClock; none once the clock ran out.
int starsEarned(int starClock);
// Coins for a finished run with `stars` stars over a stored best of `best`: five per star gained, plus
// five for the Simulation driving type; nothing unless the best improves.
int levelUpCoins(int stars, int best, int drivingType);
// The star slots a car of `carRating` stars cannot earn: 1 for a rating of 2, 2 for a rating of 1.
int lockedStars(int carRating);
// Sum of the best star counts of the levels of one pack (from 1).
int packStars(const UserDataManager& record, int pack);
// Sum of the best star counts of every pack level and every daily challenge.
int totalStars(const UserDataManager& record);

}  // namespace outcome

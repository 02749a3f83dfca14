#pragma once
// The games service's stored side on a cloud location: one saved game per profile with its played
// time in the same file, the profile's unlocked achievements and its star total, and the leaderboard
// read from every profile found there. Each profile writes only its own folder:
//
//   profiles/NAME/tovrel_save.json     {"playedTime": seconds, "savedAt": unix seconds, "hash": "...",
//                                       "data": the saved game's bytes, exactly as the game handed them over}
//   profiles/NAME/tovrel_save.aside-SECONDS.json   a copy kept aside: one that could not be read, or the
//                                       one a player chose not to keep (the same form, or the bytes found)
//   profiles/NAME/tovrel_save, tovrel_save.meta    the older form (bytes, and their played time beside
//                                       them), read while there is no tovrel_save.json
//   profiles/NAME/achievements.json    {"ID": {"unlockedAt": seconds}, ...}
//   profiles/NAME/score.json           {"profile": NAME, "stars": total, "reportedAt": seconds}
//   settings.json                      remote settings shared by every profile
//
// A saved game and its played time are one file, so a copy is whole or absent: a write cut short leaves
// the one before. Everything read back is outside input: sizes are capped, types checked, and what does
// not fit is refused with a line in `warnings` (the caller logs them), never handed on as if it were
// good. A stored copy that cannot be read is never replaced before it is kept aside.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/desktop/CloudLocation.h"

namespace tv::desktop {

inline constexpr std::size_t kMaxSavedGameBytes = 1u << 20;  // a progress record is a few kilobytes
inline constexpr std::size_t kMaxSmallFileBytes = 64u << 10;

struct SavedGame {
    CloudStatus status = CloudStatus::Failed;  // Ok also when there is no saved game yet
    bool exists = false;       // a saved game is stored (usable or not)
    bool usable = false;       // ... and its bytes passed the check; `data` is empty otherwise
    std::string data;
    double playedTime = 0;     // seconds; 0 when the metadata is missing or does not match the bytes
    double savedAt = 0;        // unix seconds of the commit that wrote it (0: not known)
    bool legacy = false;       // found in the older two-file form
    std::string etag;          // version of the stored file, for the conditional commit
    std::string message;
    std::vector<std::string> warnings;
};

struct CommitResult {
    CloudStatus status = CloudStatus::Failed;
    // Conflict: the stored version has the longer played time and was kept; `keptPlayedTime` is its time.
    double keptPlayedTime = 0;
    std::string message;
    std::string keptAside;  // where a stored copy that could not be read was kept before it was replaced
};

struct LeaderboardEntry {
    std::string profile;
    int stars = 0;
    bool own = false;
};

struct Leaderboard {
    CloudStatus status = CloudStatus::Failed;
    std::vector<LeaderboardEntry> entries;  // most stars first, then by name
    std::string message;
    std::vector<std::string> warnings;
};

struct Achievements {
    CloudStatus status = CloudStatus::Failed;
    std::map<std::string, double> unlockedAt;  // id -> seconds
    std::string message;
    std::vector<std::string> warnings;
};

class CloudSaves {
public:
    // `location` outlives this object. `profile` must pass isValidProfileName.
    CloudSaves(CloudLocation& location, std::string profile);

    // 1 to 24 letters, digits, spaces, '_' or '-', not starting or ending with a space.
    static bool isValidProfileName(std::string_view name);
    // What a stored saved game must be to be used: UTF-8 JSON text with an object at the top.
    static bool isJsonObjectText(std::string_view bytes);

    const std::string& profile() const { return profile_; }
    CloudLocation& location() { return location_; }

    SavedGame open(const std::string& name);
    // Writes `data` with its played time, unless the stored version (as `opened` found it, or as found
    // again when another device wrote in between) has the longer played time: then that one is kept
    // and the answer is Conflict. A stored version that cannot be read is kept aside first (and stays
    // if it cannot be); it never decides against `data`.
    CommitResult commit(const std::string& name, const SavedGame& opened, std::string_view data, double playedTime,
                        double savedAt = 0);
    // Writes the saved game whatever is stored, as another device would have left it (the automation).
    CloudWrite put(const std::string& name, std::string_view data, double playedTime, double savedAt);
    // The player's choice between the stored copy and `data`: with `keepData` the stored copy is kept
    // aside and `data` written in its place; otherwise `data` is kept aside and the stored copy stays.
    CommitResult settle(const std::string& name, const SavedGame& opened, std::string_view data, double playedTime,
                        double savedAt, bool keepData);
    // Copies the stored version as `opened` found it to an aside name; returns that name (empty, with
    // `why` set, when it could not be kept).
    std::string keepAside(const std::string& name, const SavedGame& opened, double now, std::string* why);

    Achievements achievements();
    // Adds the id with its time unless it is already unlocked (the first time stays).
    CloudWrite unlockAchievement(const std::string& id, double time);
    CloudWrite reportScore(int stars, double time);
    Leaderboard leaderboard();
    // settings.json at the top of the location, as text (NotFound when there is none).
    CloudFile settingsText();

private:
    std::string dir() const { return "profiles/" + profile_; }
    SavedGame openLegacy(const std::string& name);
    CloudLocation& location_;
    std::string profile_;
};

// The hash the metadata keeps of the bytes (hex), so a reader can tell a metadata file that belongs to
// other bytes (a sync tool that brought one of the two files, an interrupted upload).
std::string savedGameHash(std::string_view bytes);

}  // namespace tv::desktop

#pragma once
// The player's progress record: every level and daily challenge, coins, cars and steering wheels owned
// and selected, the settings, the rate prompt's state and the total played time.
//
// One live record exists at a time (the session's SaveMGR). It is stored as one JSON text under the
// preference key "JSON_DATA" (SaveData) and the same text is the cloud save's payload. The JSON form's
// keys are the field names, in declaration order, at every level.
//
// Reading a stored text (fromJsonText) treats it as outside input: whatever cannot be read keeps its
// new-record value and every repair is logged; it never throws. performMergeOperation then brings the
// record up to the current shape.
#include <functional>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

// One level of a pack.
struct LevelData {
    int levelno = 0;      // index in its pack, 0 to 27; written, not read
    int levelstatus = 0;  // levelStatus
    int starcount = 0;    // best star count earned, 0 to 3
    int retrycount = 0;   // retries of the level

    LevelData() = default;
    // A new level: level 0 of a pack is Unlocked, the others Locked.
    explicit LevelData(int index);
};

// One pack of levels.
struct PackData {
    int packno = 0;                    // index, 0 to 3; written, not read
    std::vector<LevelData> levelData;  // MAXLEVELSPERPACK levels
    int packStatus = 0;                // always 0
    int totalCompleted = 0;            // levels of the pack completed

    PackData() = default;
    // A new pack with MAXLEVELSPERPACK new levels.
    explicit PackData(int index);
};

// One daily challenge.
struct DailyChallengeData {
    int challengeno = 0;      // index, 0 to 9; the button shows challengeno + 1
    int challengestatus = 0;  // ChallengeStatus
    int starcount = 0;        // best star count earned, 0 to 3
    double unlockTime = 0;    // for a WaitingForTime challenge: game-clock time at which it unlocks
    int retryCount = 0;       // always 0

    DailyChallengeData() = default;
    // A new challenge: challenge 0 is Unlocked, the others Locked.
    explicit DailyChallengeData(int index);
};

class UserDataManager {
public:
    // Fields in declaration order (also the order of the JSON keys).
    std::vector<PackData> packData;
    int cointCount = 0;
    bool firstTimelaunch = true;
    int currCarID = 1;                        // selected car, from 1
    std::vector<bool> carOwned;               // older form of car ownership; read only by the merge
    std::vector<int> carOwnedList;            // indices (from 0) of the cars owned, in order gained
    std::vector<bool> steeringPurchased;      // wheels owned, by index from 0
    int currWheelID = 0;                      // selected wheel, from 0
    double rateitShownTime = 0;               // game-clock time the rate prompt was last shown
    int rateitShownCount = 0;
    bool rateitShown = false;
    int watchVideoRemaining = 2;
    int currentGraphicsMode = 3;              // GraphicsMode
    int soundEnabled = 1;                     // Sound
    int musicEnabled = 1;                     // Music
    int drivingType = 0;                      // DrivingType
    int drivingStyle = 0;                     // DrivingStyle
    double totalPlayTime = 0;                 // seconds driven in levels
    std::vector<DailyChallengeData> challengeData;
    int noOfChallengesUnlocked = 1;

    // A new record. The number of cars (the state's `constants.noOfCars`) must be set already (it sizes carOwned).
    UserDataManager();

    // Accessors by number from 1 (pack 1 to MAXPACK, level 1 to MAXLEVELSPERPACK, challenge 1 to the
    // length of challengeData). A number outside the record is a caller error; it is logged as a
    // warning, a getter then returns 0 and a setter changes nothing.
    int getLevelStatus(int pack, int level) const;
    void setLevelStatus(int pack, int level, int status);
    int getLevelStarCount(int pack, int level) const;
    void setLevelStarCount(int pack, int level, int count);
    int getLevelRetryCount(int pack, int level) const;
    void setLevelRetryCount(int pack, int level, int count);
    int getPackTotalCompleted(int pack) const;
    void setPackTotalCompleted(int pack, int count);
    int getDCLevelStatus(int challenge) const;
    void setDCLevelStatus(int challenge, int status);
    int getDCLevelStarCount(int challenge) const;
    void setDCLevelStarCount(int challenge, int count);
    // The challenge unlocks at addedTime + interval (game-clock seconds).
    void setDCTime(int challenge, double addedTime, int interval);
    // The challenge's unlock time (addedTime + interval, game-clock seconds), not the time it was added.
    double getDCAddedTime(int challenge) const;
    int getCoinCount() const { return cointCount; }
    void setCoinCount(int count) { cointCount = count; }

    // Stores the record: firstTimelaunch becomes false, the seconds of the current (or latest) level
    // attempt (levelSecondsSource) are added to totalPlayTime, and the JSON text goes under "JSON_DATA".
    void SaveData();

    // Brings a record just read from storage up to the current shape: challengeData is filled up to
    // MAXDAILYCHALLENGE entries with Locked challenges, and every car marked in carOwned that
    // carOwnedList lacks is appended to it. Nothing else changes.
    void performMergeOperation();

    // The stored form, as a document and as the compact text that SaveData stores (the same text as
    // toJson().dump(), written without building the document).
    nlohmann::ordered_json toJson() const;
    std::string dump() const;

    // Reads a stored text into a fresh record. Never throws: text that is not a JSON object gives a new
    // record; text that breaks off part-way (or goes wrong part-way) is read up to the break;
    // a field that is missing, of the wrong type or out of range keeps its new-record value;
    // arrays of a fixed size (packData, levelData, steeringPurchased, carOwned) are cut or filled up
    // with new-record entries to their size; carOwnedList loses entries that name no car or repeat one.
    // challengeData keeps its stored length (performMergeOperation fills it up). Each repair is logged
    // as a warning and, when `repairs` is given, appended to it as one line.
    static UserDataManager fromJsonText(std::string_view text, std::vector<std::string>* repairs = nullptr);

    // fromJsonText for the text found in storage or in the cloud: when anything had to be repaired, the
    // original text is kept beside the preference file ("<stem>-<unix time>", once per distinct text)
    // so that nothing is lost, and the file is named in the log. When the text is the one stored under
    // "JSON_DATA" and its original is kept, the repaired record (once it reads back unchanged) is
    // stored in its place.
    static UserDataManager fromStoredText(std::string_view text, std::string_view stem = "JSON_DATA.rejected");
};

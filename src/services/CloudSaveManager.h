#pragma once
// CloudSaveManager: the cloud copy of the progress record in the games service's saved game
// "tovrel_save" (on a desktop: the player's cloud folder or WebDAV server). It uploads after every
// completed level while signed in and downloads only when the player asks (the settings screen's
// restore); a downloaded record replaces the local one as a whole. Results arrive through the games
// service's callbacks, on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/services/GamesService.h"

class UserDataManager;

// What the conflict question shows of one copy of the progress record.
struct CloudCopySummary {
    int stars = 0;
    int coins = 0;
    double playedSeconds = 0;
    double savedAt = 0;  // unix seconds; 0 when not known
};

class CloudSaveManager {
public:
    static constexpr const char* m_saveName = "tovrel_save";
    // The "#### SAVED GAMES #### " lines of the flow; refusals of bad cloud data are logged always.
    static bool isDebugEnabled;

    // Set by the screens that own them: the loading screen, adopting a downloaded record as the live
    // one, and the live record's played time.
    std::function<void(bool)> setLoadingVisible;
    std::function<void(const std::string&)> adoptRecord;
    std::function<double()> currentPlayTime;
    // Asks the player which copy to keep when the local record and the cloud's each have progress the
    // other lacks (levels, stars, challenges, cars or wheels); the answer is true to keep the local one.
    // Without it an upload is decided by the played time alone.
    std::function<void(const CloudCopySummary& local, const CloudCopySummary& cloud, std::function<void(bool)> answer)>
        askConflict;

    bool m_saving = false;
    std::string saveString;

    bool Authenticated() const;
    // Starts the sign-in; on success remembers the stored record text.
    void performInitialization();
    // Uploads the stored record text if signed in.
    void SaveToCloud();
    // Downloads the saved game and adopts it, with the loading screen up meanwhile.
    void LoadFromCloud();

    void ProcessCloudData(const std::string& bytes);
    // Replaces the local record with the cloud's text (nothing is merged), if that text is a record.
    void MergeWith(const std::string& text);
    std::string ToBytes() const { return saveString; }
    std::string FromBytes(const std::string& bytes);

    // A saved game larger than this is not a progress record; it is refused.
    static constexpr std::size_t kMaxRecordBytes = 1u << 20;

    // Whether record `a` has progress that `b` lacks.
    static bool hasProgressBeyond(const std::string& a, const std::string& b);
    static bool hasProgressBeyond(const UserDataManager& a, const UserDataManager& b);

private:
    // A record text read, kept for the next upload: the cloud's copy then is usually the text this
    // one uploaded, so each completed level reads only the new local text.
    struct ReadRecord {
        std::string text;
        std::shared_ptr<const UserDataManager> record;
    };
    std::shared_ptr<const UserDataManager> read(const std::string& text);
    ReadRecord read_[2];
    int lastRead_ = 0;

    void SavedGameOpened(int status, const tv::SavedGame& game);
    void commit(const tv::SavedGame& game, double played);
    void settle(const tv::SavedGame& game, double played, const std::string& cloudText, bool keepLocal);
    void hideLoading();
};

/*
 * Carries the progress record's text between the preference store and one saved game at the games
 * service. An upload and a download both open the saved game first, and SavedGameOpened then
 * branches on m_saving: a save commits the text, or asks the player when both copies hold progress
 * the other lacks, while a load fetches the text, checks it and hands it to adoptRecord.
 * saveString is the shared state: ToBytes sends it, and an adopted cloud copy replaces it. The
 * service's callbacks hold a bare this, so the manager must outlive its pending calls.
 */
#include "services/CloudSaveManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "data/PreferenceGenerator.h"
#include "data/UserDataManager.h"
#include "platform/WallClock.h"
#include "platform/Log.h"
#include "platform/services/Services.h"
#include "services/AchievementManager.h"

bool CloudSaveManager::isDebugEnabled = false;

namespace {

constexpr const char* kPrefix = "#### SAVED GAMES #### ";

tv::GamesService& games() { return *tv::services().games; }

void debug(const std::string& line) {
    if (CloudSaveManager::isDebugEnabled) tv::logInfo(kPrefix + line);
}
void debugWarning(const std::string& line) {
    if (CloudSaveManager::isDebugEnabled) tv::logWarning(kPrefix + line);
}

}  // namespace

bool CloudSaveManager::Authenticated() const { return games().isSignedIn(); }

void CloudSaveManager::hideLoading() {
    if (setLoadingVisible) setLoadingVisible(false);
}

void CloudSaveManager::performInitialization() {
    games().signIn([this](bool ok) {
        if (!ok) return;
        AchievementManager::signedIn();
        saveString = PreferenceGenerator::getStringValue("JSON_DATA", "");
        debug("saveString = " + saveString);
    });
}

void CloudSaveManager::SaveToCloud() {
    if (!Authenticated()) {
        debug("Not authenticated!");
        return;
    }
    // Read again at each upload, so the text sent is the record as stored now and not the one
    // remembered at sign-in.
    saveString = PreferenceGenerator::getStringValue("JSON_DATA", "");
    debug(std::string("Saving progress to the cloud... filename: ") + m_saveName);
    m_saving = true;
    games().openSavedGame(m_saveName, [this](tv::ServiceStatus s, tv::SavedGame g) {
        SavedGameOpened(static_cast<int>(s), g);
    });
}

void CloudSaveManager::LoadFromCloud() {
    // The loading screen stays up until a path ends in hideLoading(), so any new early return in
    // the load's callbacks must call it too.
    if (setLoadingVisible) setLoadingVisible(true);
    debug("Loading game progress from the cloud.");
    m_saving = false;
    games().openSavedGame(m_saveName, [this](tv::ServiceStatus s, tv::SavedGame g) {
        SavedGameOpened(static_cast<int>(s), g);
    });
}

void CloudSaveManager::SavedGameOpened(int status, const tv::SavedGame& opened) {
    const auto s = static_cast<tv::ServiceStatus>(status);
    if (s != tv::ServiceStatus::Success) {
        debugWarning(std::string("Error opening game: ") + tv::statusName(s));
        hideLoading();
        return;
    }
    // The name is m_saveName again rather than the opened handle's, so the read and the write
    // below address that one saved game.
    const tv::SavedGame game{m_saveName, opened.exists, opened.playedSeconds, opened.savedAt};
    if (m_saving) {
        // The played time is the record's: the version with the longest one wins between devices,
        // unless each copy has progress the other lacks: then the player chooses.
        const double played = currentPlayTime ? currentPlayTime() : 0.0;
        if (!game.exists || !askConflict) {
            commit(game, played);
            return;
        }
        games().readSavedGame(game, [this, game, played](tv::ServiceStatus r, std::string bytes) {
            if (r != tv::ServiceStatus::Success || bytes.empty()) {
                commit(game, played);
                return;
            }
            const auto local = read(saveString), cloud = read(bytes);
            // The question comes up only when each side is ahead somewhere. If the local record
            // has 3 stars on a level against the cloud's 2, and the cloud has a car the local one
            // lacks, the player is asked; with the same cars on both sides only the local one is
            // ahead and the upload goes on.
            if (!hasProgressBeyond(*cloud, *local) || !hasProgressBeyond(*local, *cloud)) {
                commit(game, played);
                return;
            }
            auto summary = [](const UserDataManager& r, double playedSeconds, double savedAt) {
                CloudCopySummary c{0, r.cointCount, playedSeconds, savedAt};
                for (const PackData& p : r.packData)
                    for (const LevelData& l : p.levelData) c.stars += l.starcount;
                for (const DailyChallengeData& d : r.challengeData) c.stars += d.starcount;
                return c;
            };
            // The local copy counts as saved now. The answer may come much later, so its callback
            // keeps its own copies of game, played and bytes.
            askConflict(summary(*local, played, tv::WallClock::nowUnixSeconds()),
                        summary(*cloud, game.playedSeconds, game.savedAt),
                        [this, game, played, bytes](bool keepLocal) { settle(game, played, bytes, keepLocal); });
        });
        return;
    }
    games().readSavedGame(game, [this](tv::ServiceStatus r, std::string bytes) {
        if (r != tv::ServiceStatus::Success) {
            debugWarning(std::string("Error reading game: ") + tv::statusName(r));
            hideLoading();
            return;
        }
        debug(std::string("SaveGameLoaded, success=") + tv::statusName(r));
        ProcessCloudData(bytes);
    });
}

void CloudSaveManager::commit(const tv::SavedGame& game, double played) {
    games().commitSavedGame(game, ToBytes(), played, [this](tv::ServiceStatus w) {
        if (w == tv::ServiceStatus::Success) debug("Game Written " + saveString);
        else debugWarning(std::string("Error saving game: ") + tv::statusName(w));
        hideLoading();
    });
}

// The copy the player keeps goes up (or is adopted); the other is kept aside at the cloud either way.
void CloudSaveManager::settle(const tv::SavedGame& game, double played, const std::string& cloudText, bool keepLocal) {
    games().settleSavedGame(game, ToBytes(), played, keepLocal, [this, cloudText, keepLocal](tv::ServiceStatus w) {
        if (w != tv::ServiceStatus::Success) {
            debugWarning(std::string("Error saving game: ") + tv::statusName(w));
            hideLoading();
            return;
        }
        if (keepLocal) {
            debug("Game Written " + saveString);
            hideLoading();
        } else {
            MergeWith(cloudText);
        }
    });
}

// Keeps two parsed records, found again by comparing the whole text. The shared pointer keeps a
// record valid for its caller after the slot is overwritten. With lastRead_ at 0, a new local text
// goes to slot 1 and a new cloud text after it to slot 0.
std::shared_ptr<const UserDataManager> CloudSaveManager::read(const std::string& text) {
    for (int i = 0; i < 2; ++i)
        if (read_[i].record && read_[i].text == text) {
            lastRead_ = i;
            return read_[i].record;
        }
    // The other slot than the last one read, so that the two copies being compared are both kept.
    lastRead_ = 1 - lastRead_;
    read_[lastRead_] = {text, std::make_shared<const UserDataManager>(UserDataManager::fromJsonText(text))};
    return read_[lastRead_].record;
}

bool CloudSaveManager::hasProgressBeyond(const std::string& aText, const std::string& bText) {
    return hasProgressBeyond(UserDataManager::fromJsonText(aText), UserDataManager::fromJsonText(bText));
}

// Stops at the first point where a is ahead, so it must be called both ways round to learn whether
// the copies diverge. Packs, levels and challenges are matched by position, only as far as both
// lists reach. Coins take no part.
bool CloudSaveManager::hasProgressBeyond(const UserDataManager& a, const UserDataManager& b) {
    for (std::size_t p = 0; p < a.packData.size() && p < b.packData.size(); ++p)
        for (std::size_t l = 0; l < a.packData[p].levelData.size() && l < b.packData[p].levelData.size(); ++l) {
            const LevelData &x = a.packData[p].levelData[l], &y = b.packData[p].levelData[l];
            if (x.levelstatus > y.levelstatus || x.starcount > y.starcount) return true;
        }
    for (std::size_t c = 0; c < a.challengeData.size() && c < b.challengeData.size(); ++c)
        if (a.challengeData[c].challengestatus > b.challengeData[c].challengestatus ||
            a.challengeData[c].starcount > b.challengeData[c].starcount)
            return true;
    for (int car : a.carOwnedList)
        if (std::find(b.carOwnedList.begin(), b.carOwnedList.end(), car) == b.carOwnedList.end()) return true;
    // A wheel past the end of b's list counts as not bought there: with a = {1,1,1} and b = {1,1},
    // index 2 puts a ahead.
    for (std::size_t w = 0; w < a.steeringPurchased.size(); ++w)
        if (a.steeringPurchased[w] && (w >= b.steeringPurchased.size() || !b.steeringPurchased[w])) return true;
    return false;
}

std::string CloudSaveManager::FromBytes(const std::string& bytes) {
    debug("FromBytes = " + bytes);
    return bytes;
}

void CloudSaveManager::ProcessCloudData(const std::string& bytes) {
    if (bytes.empty()) {
        debug("No data saved to the cloud yet...");
        hideLoading();
        return;
    }
    // Measured before parsing, so an oversized text costs no parse. The limit is 1,048,576 bytes,
    // and a text of exactly that size still passes.
    if (bytes.size() > kMaxRecordBytes) {
        tv::logWarning(std::string(kPrefix) + "Refused the cloud's saved game: " + std::to_string(bytes.size()) +
                       " bytes is no progress record; the local progress stays");
        hideLoading();
        return;
    }
    const std::string text = FromBytes(bytes);
    debug("Merging with existing game progress. progress = " + text);
    MergeWith(text);
}

void CloudSaveManager::MergeWith(const std::string& text) {
    if (text.empty()) {
        debug("Loaded save string doesn't have any content");
        hideLoading();
        return;
    }
    // Only a JSON object can be a record: anything else would turn into a fresh record and wipe the
    // player's progress, so it is refused and the local record stays. A record with fields of the
    // wrong kind is repaired field by field (and its original kept aside) by the record's reader.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    // The parse was told not to throw, so broken text comes back as a discarded value. Text such
    // as [1,2] or 5 parses but is no object, and is refused as well.
    if (parsed.is_discarded() || !parsed.is_object()) {
        tv::logWarning(std::string(kPrefix) + "Refused the cloud's saved game: it is not a progress record (" +
                       std::to_string(text.size()) + " bytes); the local progress stays");
        hideLoading();
        return;
    }
    // saveString already equals the adopted text while adoptRecord runs; without that hook only
    // this copy changes.
    saveString = text;
    if (adoptRecord) adoptRecord(text);
    debug("MERGED STRING = " + saveString);
    hideLoading();
}

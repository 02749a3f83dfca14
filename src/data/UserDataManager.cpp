#include "data/UserDataManager.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameState.h"
#include "data/PreferenceGenerator.h"
#include "data/TimeManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using nlohmann::json;
using nlohmann::ordered_json;

std::function<int()>& UserDataManager::levelSecondsSource = GameState::instance.records.levelSecondsSource;

LevelData::LevelData(int index)
    : levelno(index), levelstatus(index == 0 ? levelStatus::Unlocked : levelStatus::Locked) {}

PackData::PackData(int index) : packno(index) {
    levelData.reserve(Constants::MAXLEVELSPERPACK);
    for (int i = 0; i < Constants::MAXLEVELSPERPACK; ++i) levelData.emplace_back(i);
}

DailyChallengeData::DailyChallengeData(int index)
    : challengeno(index), challengestatus(index == 0 ? ChallengeStatus::Unlocked : ChallengeStatus::Locked) {}

UserDataManager::UserDataManager() {
    packData.reserve(Constants::MAXPACK);
    for (int i = 0; i < Constants::MAXPACK; ++i) packData.emplace_back(i);
    if (Constants::noOfCars <= 0)
        tv::logWarning("UserDataManager: created before the cars were counted (noOfCars is 0)");
    carOwned.assign(static_cast<size_t>(std::max(Constants::noOfCars, 0)), false);
    if (!carOwned.empty()) carOwned[0] = true;
    carOwnedList = {0};
    steeringPurchased.assign(Constants::MAXSTEERINGWHEELS, false);
    steeringPurchased[0] = true;
    rateitShownTime = static_cast<double>(static_cast<float>(TimeManager::getCurrentTimeInSeconds()));
    challengeData.reserve(Constants::MAXDAILYCHALLENGE);
    for (int i = 0; i < Constants::MAXDAILYCHALLENGE; ++i) challengeData.emplace_back(i);
}

// ---------------------------------------------------------------------------------------------------------
// Accessors. Numbers count from 1; a number outside the record is logged and ignored rather than indexing
// past the end of an array.

namespace {
void outOfRange(const char* op, const std::string& what) {
    tv::logWarning(std::string("UserDataManager::") + op + ": no " + what + " in the record; ignored");
}

// The entry for a number from 1, or nullptr (logged) when the record has no such entry.
template <class Record>
auto findPack(Record& r, int pack, const char* op) -> decltype(&r.packData[0]) {
    if (pack >= 1 && static_cast<size_t>(pack) <= r.packData.size()) return &r.packData[static_cast<size_t>(pack - 1)];
    outOfRange(op, "pack " + std::to_string(pack));
    return nullptr;
}

template <class Record>
auto findLevel(Record& r, int pack, int level, const char* op) -> decltype(&r.packData[0].levelData[0]) {
    if (pack >= 1 && static_cast<size_t>(pack) <= r.packData.size()) {
        auto& levels = r.packData[static_cast<size_t>(pack - 1)].levelData;
        if (level >= 1 && static_cast<size_t>(level) <= levels.size()) return &levels[static_cast<size_t>(level - 1)];
    }
    outOfRange(op, "pack " + std::to_string(pack) + " level " + std::to_string(level));
    return nullptr;
}

template <class Record>
auto findChallenge(Record& r, int challenge, const char* op) -> decltype(&r.challengeData[0]) {
    if (challenge >= 1 && static_cast<size_t>(challenge) <= r.challengeData.size())
        return &r.challengeData[static_cast<size_t>(challenge - 1)];
    outOfRange(op, "challenge " + std::to_string(challenge));
    return nullptr;
}
}  // namespace

int UserDataManager::getLevelStatus(int pack, int level) const {
    const LevelData* l = findLevel(*this, pack, level, "getLevelStatus");
    return l ? l->levelstatus : 0;
}
void UserDataManager::setLevelStatus(int pack, int level, int status) {
    if (LevelData* l = findLevel(*this, pack, level, "setLevelStatus")) l->levelstatus = status;
}
int UserDataManager::getLevelStarCount(int pack, int level) const {
    const LevelData* l = findLevel(*this, pack, level, "getLevelStarCount");
    return l ? l->starcount : 0;
}
void UserDataManager::setLevelStarCount(int pack, int level, int count) {
    if (LevelData* l = findLevel(*this, pack, level, "setLevelStarCount")) l->starcount = count;
}
int UserDataManager::getLevelRetryCount(int pack, int level) const {
    const LevelData* l = findLevel(*this, pack, level, "getLevelRetryCount");
    return l ? l->retrycount : 0;
}
void UserDataManager::setLevelRetryCount(int pack, int level, int count) {
    if (LevelData* l = findLevel(*this, pack, level, "setLevelRetryCount")) l->retrycount = count;
}
int UserDataManager::getPackTotalCompleted(int pack) const {
    const PackData* p = findPack(*this, pack, "getPackTotalCompleted");
    return p ? p->totalCompleted : 0;
}
void UserDataManager::setPackTotalCompleted(int pack, int count) {
    if (PackData* p = findPack(*this, pack, "setPackTotalCompleted")) p->totalCompleted = count;
}
int UserDataManager::getDCLevelStatus(int challenge) const {
    const DailyChallengeData* c = findChallenge(*this, challenge, "getDCLevelStatus");
    return c ? c->challengestatus : 0;
}
void UserDataManager::setDCLevelStatus(int challenge, int status) {
    if (DailyChallengeData* c = findChallenge(*this, challenge, "setDCLevelStatus")) c->challengestatus = status;
}
int UserDataManager::getDCLevelStarCount(int challenge) const {
    const DailyChallengeData* c = findChallenge(*this, challenge, "getDCLevelStarCount");
    return c ? c->starcount : 0;
}
void UserDataManager::setDCLevelStarCount(int challenge, int count) {
    if (DailyChallengeData* c = findChallenge(*this, challenge, "setDCLevelStarCount")) c->starcount = count;
}
void UserDataManager::setDCTime(int challenge, double addedTime, int interval) {
    if (DailyChallengeData* c = findChallenge(*this, challenge, "setDCTime")) c->unlockTime = addedTime + interval;
}
double UserDataManager::getDCAddedTime(int challenge) const {
    const DailyChallengeData* c = findChallenge(*this, challenge, "getDCAddedTime");
    return c ? c->unlockTime : 0.0;
}

// ---------------------------------------------------------------------------------------------------------
// Saving and merging.

void UserDataManager::SaveData() {
    firstTimelaunch = false;
    totalPlayTime += levelSecondsSource ? levelSecondsSource() : 0;
    PreferenceGenerator::setStringValue("JSON_DATA", dump());
}

void UserDataManager::performMergeOperation() {
    for (size_t i = challengeData.size(); i < static_cast<size_t>(Constants::MAXDAILYCHALLENGE); ++i) {
        DailyChallengeData c;
        c.challengeno = static_cast<int>(i);
        c.challengestatus = ChallengeStatus::Locked;
        c.starcount = 0;
        c.retryCount = 0;
        c.unlockTime = 0;
        challengeData.push_back(c);
    }
    for (size_t i = 0; i < carOwned.size(); ++i) {
        const int car = static_cast<int>(i);
        if (carOwned[i] && std::find(carOwnedList.begin(), carOwnedList.end(), car) == carOwnedList.end())
            carOwnedList.push_back(car);
    }
}

// ---------------------------------------------------------------------------------------------------------
// The stored form.

namespace {
ordered_json levelJson(const LevelData& l) {
    ordered_json o = ordered_json::object();
    o["levelno"] = l.levelno;
    o["levelstatus"] = l.levelstatus;
    o["starcount"] = l.starcount;
    o["retrycount"] = l.retrycount;
    return o;
}

ordered_json packJson(const PackData& p) {
    ordered_json o = ordered_json::object();
    o["packno"] = p.packno;
    ordered_json levels = ordered_json::array();
    for (const LevelData& l : p.levelData) levels.push_back(levelJson(l));
    o["levelData"] = std::move(levels);
    o["packStatus"] = p.packStatus;
    o["totalCompleted"] = p.totalCompleted;
    return o;
}

ordered_json challengeJson(const DailyChallengeData& c) {
    ordered_json o = ordered_json::object();
    o["challengeno"] = c.challengeno;
    o["challengestatus"] = c.challengestatus;
    o["starcount"] = c.starcount;
    o["unlockTime"] = c.unlockTime;
    o["retryCount"] = c.retryCount;
    return o;
}

ordered_json boolArray(const std::vector<bool>& v) {
    ordered_json a = ordered_json::array();
    for (bool b : v) a.push_back(b);
    return a;
}
}  // namespace

ordered_json UserDataManager::toJson() const {
    ordered_json o = ordered_json::object();
    ordered_json packs = ordered_json::array();
    for (const PackData& p : packData) packs.push_back(packJson(p));
    o["packData"] = std::move(packs);
    o["cointCount"] = cointCount;
    o["firstTimelaunch"] = firstTimelaunch;
    o["currCarID"] = currCarID;
    o["carOwned"] = boolArray(carOwned);
    o["carOwnedList"] = carOwnedList;
    o["steeringPurchased"] = boolArray(steeringPurchased);
    o["currWheelID"] = currWheelID;
    o["rateitShownTime"] = rateitShownTime;
    o["rateitShownCount"] = rateitShownCount;
    o["rateitShown"] = rateitShown;
    o["watchVideoRemaining"] = watchVideoRemaining;
    o["currentGraphicsMode"] = currentGraphicsMode;
    o["soundEnabled"] = soundEnabled;
    o["musicEnabled"] = musicEnabled;
    o["drivingType"] = drivingType;
    o["drivingStyle"] = drivingStyle;
    o["totalPlayTime"] = totalPlayTime;
    ordered_json challenges = ordered_json::array();
    for (const DailyChallengeData& c : challengeData) challenges.push_back(challengeJson(c));
    o["challengeData"] = std::move(challenges);
    o["noOfChallengesUnlocked"] = noOfChallengesUnlocked;
    return o;
}

// The same text as toJson().dump(), written straight out: SaveData runs on every save point and the
// document tree costs several times the write itself.
namespace {
class TextWriter {
public:
    std::string out;

    void key(const char* k) {
        out += '"';
        out += k;
        out += "\":";
    }
    void value(int v) {
        char buf[16];
        const auto res = std::to_chars(buf, buf + sizeof buf, v);
        out.append(buf, res.ptr);
    }
    void value(bool v) { out += v ? "true" : "false"; }
    void value(double v) { out += json(v).dump(); }  // the JSON writer's own number format
    template <class T>
    void field(const char* k, const T& v, bool last = false) {
        key(k);
        value(v);
        if (!last) out += ',';
    }
};

void writeLevel(TextWriter& w, const LevelData& l) {
    w.out += '{';
    w.field("levelno", l.levelno);
    w.field("levelstatus", l.levelstatus);
    w.field("starcount", l.starcount);
    w.field("retrycount", l.retrycount, true);
    w.out += '}';
}

void writePack(TextWriter& w, const PackData& p) {
    w.out += '{';
    w.field("packno", p.packno);
    w.key("levelData");
    w.out += '[';
    for (size_t i = 0; i < p.levelData.size(); ++i) {
        if (i) w.out += ',';
        writeLevel(w, p.levelData[i]);
    }
    w.out += "],";
    w.field("packStatus", p.packStatus);
    w.field("totalCompleted", p.totalCompleted, true);
    w.out += '}';
}

void writeChallenge(TextWriter& w, const DailyChallengeData& c) {
    w.out += '{';
    w.field("challengeno", c.challengeno);
    w.field("challengestatus", c.challengestatus);
    w.field("starcount", c.starcount);
    w.field("unlockTime", c.unlockTime);
    w.field("retryCount", c.retryCount, true);
    w.out += '}';
}

template <class Vec>
void writeArray(TextWriter& w, const char* k, const Vec& v) {
    w.key(k);
    w.out += '[';
    bool first = true;
    for (const auto& e : v) {
        if (!first) w.out += ',';
        first = false;
        if constexpr (std::is_same_v<Vec, std::vector<bool>>) w.value(static_cast<bool>(e));
        else w.value(e);
    }
    w.out += "],";
}
}  // namespace

std::string UserDataManager::dump() const {
    TextWriter w;
    w.out.reserve(4096 + 80 * Constants::MAXPACK * Constants::MAXLEVELSPERPACK);
    w.out += '{';
    w.key("packData");
    w.out += '[';
    for (size_t i = 0; i < packData.size(); ++i) {
        if (i) w.out += ',';
        writePack(w, packData[i]);
    }
    w.out += "],";
    w.field("cointCount", cointCount);
    w.field("firstTimelaunch", firstTimelaunch);
    w.field("currCarID", currCarID);
    writeArray(w, "carOwned", carOwned);
    writeArray(w, "carOwnedList", carOwnedList);
    writeArray(w, "steeringPurchased", steeringPurchased);
    w.field("currWheelID", currWheelID);
    w.field("rateitShownTime", rateitShownTime);
    w.field("rateitShownCount", rateitShownCount);
    w.field("rateitShown", rateitShown);
    w.field("watchVideoRemaining", watchVideoRemaining);
    w.field("currentGraphicsMode", currentGraphicsMode);
    w.field("soundEnabled", soundEnabled);
    w.field("musicEnabled", musicEnabled);
    w.field("drivingType", drivingType);
    w.field("drivingStyle", drivingStyle);
    w.field("totalPlayTime", totalPlayTime);
    w.key("challengeData");
    w.out += '[';
    for (size_t i = 0; i < challengeData.size(); ++i) {
        if (i) w.out += ',';
        writeChallenge(w, challengeData[i]);
    }
    w.out += "],";
    w.field("noOfChallengesUnlocked", noOfChallengesUnlocked, true);
    w.out += '}';
    return std::move(w.out);
}

// ---------------------------------------------------------------------------------------------------------
// Reading. The stored text is outside input: it may come from an older build, a damaged file or the cloud.

namespace {

struct Range {
    long long lo;
    long long hi;
};

class RecordReader {
public:
    explicit RecordReader(std::vector<std::string>* out) : out_(out) {}

    void repair(const std::string& path, const std::string& what) {
        std::string line = "record repair: " + (path.empty() ? std::string("/") : path) + ": " + what;
        tv::logWarning(line);
        if (out_) out_->push_back(std::move(line));
    }

    // A short picture of a value for the log. Containers are not written out: they may be huge or nested
    // deeper than the writer's recursion can go.
    static std::string shown(const json& v) {
        if (v.is_array()) return "[...] (" + std::to_string(v.size()) + (v.size() == 1 ? " entry)" : " entries)");
        if (v.is_object()) return "{...}";
        std::string s = v.dump();
        if (s.size() > 40) s = s.substr(0, 37) + "...";
        return s;
    }

    // The member `key` of `obj`, or nullptr (logged) when it is missing.
    const json* member(const json& obj, const char* key, const std::string& path) {
        const auto it = obj.find(key);
        if (it == obj.end()) {
            repair(path + "/" + key, "missing; kept the new-record value");
            return nullptr;
        }
        return &*it;
    }

    void readInt(const json& v, const std::string& path, int& field, std::optional<Range> range = std::nullopt) {
        if (!v.is_number_integer()) {
            repair(path, shown(v) + " is " + typeText(v) + ", not an integer; kept " + std::to_string(field));
            return;
        }
        long long n;
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            n = u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
        } else {
            n = v.get<long long>();
        }
        const Range r = range.value_or(Range{INT_MIN, INT_MAX});
        if (n < r.lo || n > r.hi) {
            repair(path, shown(v) + " is outside " + std::to_string(r.lo) + ".." + std::to_string(r.hi) + "; kept " +
                             std::to_string(field));
            return;
        }
        field = static_cast<int>(n);
    }

    void readBool(const json& v, const std::string& path, bool& field) {
        if (!v.is_boolean()) {
            repair(path, shown(v) + " is " + typeText(v) + ", not true or false; kept " + (field ? "true" : "false"));
            return;
        }
        field = v.get<bool>();
    }

    template <class T>
    void readBoolInto(const json& v, const std::string& path, T&& ref) {
        bool b = ref;
        readBool(v, path, b);
        ref = b;
    }

    void readDouble(const json& v, const std::string& path, double& field) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            repair(path, shown(v) + " is " + typeText(v) + ", not a finite number; kept " + json(field).dump());
            return;
        }
        field = v.get<double>();
    }

    // Member helpers: read obj[key] when present.
    void intField(const json& obj, const char* key, const std::string& path, int& field,
                  std::optional<Range> range = std::nullopt) {
        if (const json* v = member(obj, key, path)) readInt(*v, path + "/" + key, field, range);
    }
    void boolField(const json& obj, const char* key, const std::string& path, bool& field) {
        if (const json* v = member(obj, key, path)) readBool(*v, path + "/" + key, field);
    }
    void doubleField(const json& obj, const char* key, const std::string& path, double& field) {
        if (const json* v = member(obj, key, path)) readDouble(*v, path + "/" + key, field);
    }

    void ignoreUnknown(const json& obj, std::initializer_list<const char*> known, const std::string& path) {
        for (const auto& [key, value] : obj.items()) {
            (void)value;
            if (std::find_if(known.begin(), known.end(), [&](const char* k) { return key == k; }) == known.end())
                tv::logDebug("record: ignoring the unknown key " + path + "/" + key);
        }
    }

    static std::string typeText(const json& v) {
        if (v.is_number_float()) return "a fraction";
        if (v.is_number()) return "a number";
        const std::string t = v.type_name();
        return (t == "object" || t == "array") ? "an " + t : "a " + t;
    }

    void readLevel(const json& v, const std::string& path, LevelData& l) {
        if (!v.is_object()) return repair(path, shown(v) + " is " + typeText(v) + ", not a level; kept a new level");
        intField(v, "levelno", path, l.levelno);
        intField(v, "levelstatus", path, l.levelstatus, Range{0, levelStatus::count - 1});
        intField(v, "starcount", path, l.starcount, Range{0, Constants::MAXSTARS});
        intField(v, "retrycount", path, l.retrycount);
        ignoreUnknown(v, {"levelno", "levelstatus", "starcount", "retrycount"}, path);
    }

    void readPack(const json& v, const std::string& path, PackData& p) {
        if (!v.is_object()) return repair(path, shown(v) + " is " + typeText(v) + ", not a pack; kept a new pack");
        intField(v, "packno", path, p.packno);
        if (const json* levels = member(v, "levelData", path)) {
            const std::string lp = path + "/levelData";
            if (!levels->is_array()) {
                repair(lp, shown(*levels) + " is " + typeText(*levels) + ", not an array; kept new levels");
            } else {
                fixedLength(*levels, lp, Constants::MAXLEVELSPERPACK, "levels");
                const size_t n = std::min(levels->size(), p.levelData.size());
                for (size_t i = 0; i < n; ++i) readLevel((*levels)[i], lp + "/" + std::to_string(i), p.levelData[i]);
            }
        }
        intField(v, "packStatus", path, p.packStatus);
        intField(v, "totalCompleted", path, p.totalCompleted, Range{0, Constants::MAXLEVELSPERPACK});
        ignoreUnknown(v, {"packno", "levelData", "packStatus", "totalCompleted"}, path);
    }

    void readChallenge(const json& v, const std::string& path, DailyChallengeData& c) {
        if (!v.is_object())
            return repair(path, shown(v) + " is " + typeText(v) + ", not a challenge; kept a new challenge");
        intField(v, "challengeno", path, c.challengeno);
        intField(v, "challengestatus", path, c.challengestatus, Range{0, ChallengeStatus::count - 1});
        intField(v, "starcount", path, c.starcount, Range{0, Constants::MAXSTARS});
        doubleField(v, "unlockTime", path, c.unlockTime);
        intField(v, "retryCount", path, c.retryCount);
        ignoreUnknown(v, {"challengeno", "challengestatus", "starcount", "unlockTime", "retryCount"}, path);
    }

    // Logs an array whose length differs from the one the record has (the caller reads the common part).
    void fixedLength(const json& a, const std::string& path, size_t expected, const char* what) {
        if (a.size() < expected)
            repair(path, std::to_string(a.size()) + " entries instead of " + std::to_string(expected) +
                             "; filled up with new " + what);
        else if (a.size() > expected)
            repair(path, std::to_string(a.size()) + " entries instead of " + std::to_string(expected) +
                             "; dropped the extra " + what);
    }

    void readBoolArray(const json& obj, const char* key, std::vector<bool>& field, bool fixedSize) {
        const std::string path = std::string("/") + key;
        const json* a = member(obj, key, "");
        if (!a) return;
        if (!a->is_array()) return repair(path, shown(*a) + " is " + typeText(*a) + ", not an array; kept the new-record value");
        if (fixedSize) {
            fixedLength(*a, path, field.size(), "entries");
        } else {
            field.resize(a->size(), false);
        }
        const size_t n = std::min(a->size(), field.size());
        for (size_t i = 0; i < n; ++i) readBoolInto((*a)[i], path + "/" + std::to_string(i), field[i]);
    }

    UserDataManager read(const json& doc) {
        UserDataManager r;
        if (!doc.is_object()) {
            repair("", shown(doc) + " is " + typeText(doc) + ", not a record; using a new record");
            return r;
        }
        const int cars = Constants::noOfCars;

        if (const json* packs = member(doc, "packData", "")) {
            if (!packs->is_array()) {
                repair("/packData", shown(*packs) + " is " + typeText(*packs) + ", not an array; kept new packs");
            } else {
                fixedLength(*packs, "/packData", r.packData.size(), "packs");
                const size_t n = std::min(packs->size(), r.packData.size());
                for (size_t i = 0; i < n; ++i) readPack((*packs)[i], "/packData/" + std::to_string(i), r.packData[i]);
            }
        }
        intField(doc, "cointCount", "", r.cointCount);
        boolField(doc, "firstTimelaunch", "", r.firstTimelaunch);
        intField(doc, "currCarID", "", r.currCarID, Range{1, cars > 0 ? cars : INT_MAX});
        // carOwned is sized by the cars the game has; with the cars not counted yet it keeps its stored length.
        readBoolArray(doc, "carOwned", r.carOwned, cars > 0);
        if (const json* list = member(doc, "carOwnedList", "")) {
            if (!list->is_array()) {
                repair("/carOwnedList", shown(*list) + " is " + typeText(*list) + ", not an array; kept [0]");
            } else {
                std::vector<int> owned;
                for (size_t i = 0; i < list->size(); ++i) {
                    const std::string p = "/carOwnedList/" + std::to_string(i);
                    int car = -1;
                    const json& e = (*list)[i];
                    if (!e.is_number_integer()) {
                        repair(p, shown(e) + " is " + typeText(e) + ", not a car index; dropped it");
                        continue;
                    }
                    const long long v = e.is_number_unsigned()
                                            ? static_cast<long long>(std::min<unsigned long long>(
                                                  e.get<unsigned long long>(), static_cast<unsigned long long>(LLONG_MAX)))
                                            : e.get<long long>();
                    const long long hi = cars > 0 ? cars - 1 : INT_MAX;
                    if (v < 0 || v > hi) {
                        repair(p, shown(e) + " is outside 0.." + std::to_string(hi) + "; dropped it");
                        continue;
                    }
                    car = static_cast<int>(v);
                    if (std::find(owned.begin(), owned.end(), car) != owned.end()) {
                        repair(p, "car " + std::to_string(car) + " is listed twice; dropped the repeat");
                        continue;
                    }
                    owned.push_back(car);
                }
                r.carOwnedList = std::move(owned);
            }
        }
        readBoolArray(doc, "steeringPurchased", r.steeringPurchased, true);
        intField(doc, "currWheelID", "", r.currWheelID, Range{0, Constants::MAXSTEERINGWHEELS - 1});
        doubleField(doc, "rateitShownTime", "", r.rateitShownTime);
        intField(doc, "rateitShownCount", "", r.rateitShownCount);
        boolField(doc, "rateitShown", "", r.rateitShown);
        intField(doc, "watchVideoRemaining", "", r.watchVideoRemaining);
        intField(doc, "currentGraphicsMode", "", r.currentGraphicsMode);  // any stored value is used as it is
        intField(doc, "soundEnabled", "", r.soundEnabled, Range{0, Sound::count - 1});
        intField(doc, "musicEnabled", "", r.musicEnabled, Range{0, Music::count - 1});
        intField(doc, "drivingType", "", r.drivingType, Range{0, DrivingType::count - 1});
        intField(doc, "drivingStyle", "", r.drivingStyle, Range{0, DrivingStyle::count - 1});
        doubleField(doc, "totalPlayTime", "", r.totalPlayTime);
        if (const json* list = member(doc, "challengeData", "")) {
            if (!list->is_array()) {
                repair("/challengeData", shown(*list) + " is " + typeText(*list) + ", not an array; kept new challenges");
            } else {
                // The stored length is kept: a short list is filled up by performMergeOperation.
                std::vector<DailyChallengeData> challenges;
                challenges.reserve(list->size());
                for (size_t i = 0; i < list->size(); ++i) {
                    challenges.emplace_back(static_cast<int>(i));
                    readChallenge((*list)[i], "/challengeData/" + std::to_string(i), challenges.back());
                }
                r.challengeData = std::move(challenges);
            }
        }
        intField(doc, "noOfChallengesUnlocked", "", r.noOfChallengesUnlocked);
        ignoreUnknown(doc,
                      {"packData", "cointCount", "firstTimelaunch", "currCarID", "carOwned", "carOwnedList",
                       "steeringPurchased", "currWheelID", "rateitShownTime", "rateitShownCount", "rateitShown",
                       "watchVideoRemaining", "currentGraphicsMode", "soundEnabled", "musicEnabled", "drivingType",
                       "drivingStyle", "totalPlayTime", "challengeData", "noOfChallengesUnlocked"},
                      "");
        return r;
    }

private:
    std::vector<std::string>* out_;
};

}  // namespace

namespace {

// Builds the document of a JSON text like the library's own parser, but when the text breaks off or goes
// wrong part-way it keeps everything that came before the break: a cut-short record still yields its
// first packs and fields. A scalar is only taken once the token after it shows that it is complete (a
// number cut to "12" of "1234" is dropped, not read as 12).
class SalvagingParser {
public:
    json root;
    bool broken = false;
    size_t brokenAt = 0;
    bool anything = false;

    explicit SalvagingParser(std::string_view text) : text_(text) {}

    bool null() { return scalar(json(nullptr)); }
    bool boolean(bool v) { return scalar(json(v)); }
    bool number_integer(json::number_integer_t v) { return scalar(json(v)); }
    bool number_unsigned(json::number_unsigned_t v) { return scalar(json(v)); }
    bool number_float(json::number_float_t v, const json::string_t&) { return scalar(json(v)); }
    bool string(json::string_t& v) { return scalar(json(std::move(v))); }
    bool binary(json::binary_t&) { return scalar(json(nullptr)); }
    bool start_object(std::size_t) { return open(json::object()); }
    bool start_array(std::size_t) { return open(json::array()); }
    bool key(json::string_t& k) {
        commit();
        key_ = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool end_array() { return close(); }
    bool parse_error(std::size_t position, const std::string&, const json::exception&) {
        // A text that breaks off right after a comma ended its last value; otherwise the last value's end
        // was not seen and it may be cut (a "12" of "1234").
        if (pending_ && position >= text_.size()) {
            const size_t last = text_.find_last_not_of(" \t\r\n");
            if (last != std::string_view::npos && text_[last] == ',') commit();
        }
        pending_.reset();
        broken = true;
        brokenAt = position;
        return false;
    }
    void finish() { commit(); }

private:
    struct Pending {
        json value;
        json* parent;
        std::string key;
    };

    json* place(json* parent, const std::string& k, json value) {
        anything = true;
        if (!parent) {
            root = std::move(value);
            return &root;
        }
        if (parent->is_array()) {
            parent->push_back(std::move(value));
            return &parent->back();
        }
        json& slot = (*parent)[k];
        slot = std::move(value);
        return &slot;
    }
    void commit() {
        if (!pending_) return;
        place(pending_->parent, pending_->key, std::move(pending_->value));
        pending_.reset();
    }
    bool scalar(json v) {
        commit();
        pending_ = Pending{std::move(v), top(), key_};
        return true;
    }
    bool open(json container) {
        commit();
        stack_.push_back(place(top(), key_, std::move(container)));
        return true;
    }
    bool close() {
        commit();
        if (!stack_.empty()) stack_.pop_back();
        return true;
    }
    json* top() { return stack_.empty() ? nullptr : stack_.back(); }

    std::string_view text_;
    std::vector<json*> stack_;
    std::string key_;
    std::optional<Pending> pending_;
};

}  // namespace

UserDataManager UserDataManager::fromJsonText(std::string_view text, std::vector<std::string>* repairs) {
    RecordReader reader(repairs);
    SalvagingParser parser(text);
    json::sax_parse(text.begin(), text.end(), &parser, nlohmann::detail::input_format_t::json, /*strict=*/true);
    if (!parser.broken) parser.finish();
    if (!parser.anything) {
        UserDataManager r;
        reader.repair("", "the stored text (" + std::to_string(text.size()) + " bytes) is not JSON; using a new record");
        return r;
    }
    if (parser.broken)
        reader.repair("", "the stored text (" + std::to_string(text.size()) + " bytes) breaks off or goes wrong at byte " +
                              std::to_string(parser.brokenAt) + "; reading what came before");
    return reader.read(parser.root);
}

UserDataManager UserDataManager::fromStoredText(std::string_view text, std::string_view stem) {
    std::vector<std::string> repairs;
    UserDataManager r = fromJsonText(text, &repairs);
    if (!repairs.empty()) {
        if (auto kept = tv::PreferenceStore::instance().keepAside(stem, text))
            tv::logWarning("record: the stored text needed " + std::to_string(repairs.size()) +
                           " repair(s); the original is kept as " + kept->string());
    }
    return r;
}

#include "data/UserDataManager.h"

#include <algorithm>
#include <charconv>
#include <type_traits>
#include <climits>
#include <cmath>
#include <optional>
#include <utility>
#include <nlohmann/json.hpp>

#include "data/Constants.h"
#include "data/Enums.h"
#include "data/GameState.h"
#include "data/PreferenceGenerator.h"
#include "data/TimeManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"

using nlohmann::json;
using nlohmann::ordered_json;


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
    if (GameState::current().constants.noOfCars <= 0)
        tv::logWarning("UserDataManager: created before the cars were counted (noOfCars is 0)");
    carOwned.assign(static_cast<size_t>(std::max(GameState::current().constants.noOfCars, 0)), false);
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
    totalPlayTime += GameState::current().records.levelSecondsSource ? GameState::current().records.levelSecondsSource() : 0;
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
// The stored form, described once. Each record type lists its fields in the order the stored JSON writes
// them, with what a stored value must be to be taken: the writer, the document builder, the reader with
// its repairs and the list of known keys are all driven from these lists. A field's new-record value is
// the one its struct starts with.
//
// A description calls, on its visitor `f`, for each field one of:
//   f.integer(key, field, range)     an int, taken only within the range (any int when none is given)
//   f.flag(key, field)               true or false
//   f.number(key, field)             a finite number (stored times and seconds)
//   f.flags(key, list, fixedLength)  an array of true/false; fixed: as long as the new record's
//   f.indices(key, list, hi, what)   an array of distinct indices 0..hi (the cars owned)
//   f.records(key, list, shape, describe)  an array of records, each read by its own description

namespace {

struct Range {
    long long lo;
    long long hi;
};

// How an array of records is read: at the new record's length (the common part read, the rest new) or
// at the stored length (each entry a new record numbered by its index, then read); and what its entries
// are called in the repair lines.
struct ListShape {
    bool fixedLength;
    const char* plural;    // "levels"
    const char* singular;  // "level"
};

template <class Level, class F>
void describeLevel(Level& l, F& f) {
    f.integer("levelno", l.levelno);
    f.integer("levelstatus", l.levelstatus, Range{0, levelStatus::count - 1});
    f.integer("starcount", l.starcount, Range{0, Constants::MAXSTARS});
    f.integer("retrycount", l.retrycount);
}

template <class Pack, class F>
void describePack(Pack& p, F& f) {
    f.integer("packno", p.packno);
    f.records("levelData", p.levelData, ListShape{true, "levels", "level"},
              [](auto& level, auto& g) { describeLevel(level, g); });
    f.integer("packStatus", p.packStatus);
    f.integer("totalCompleted", p.totalCompleted, Range{0, Constants::MAXLEVELSPERPACK});
}

template <class Challenge, class F>
void describeChallenge(Challenge& c, F& f) {
    f.integer("challengeno", c.challengeno);
    f.integer("challengestatus", c.challengestatus, Range{0, ChallengeStatus::count - 1});
    f.integer("starcount", c.starcount, Range{0, Constants::MAXSTARS});
    f.number("unlockTime", c.unlockTime);
    f.integer("retryCount", c.retryCount);
}

template <class Record, class F>
void describeRecord(Record& r, F& f) {
    const int cars = GameState::current().constants.noOfCars;
    f.records("packData", r.packData, ListShape{true, "packs", "pack"}, [](auto& pack, auto& g) { describePack(pack, g); });
    f.integer("cointCount", r.cointCount);
    f.flag("firstTimelaunch", r.firstTimelaunch);
    f.integer("currCarID", r.currCarID, Range{1, cars > 0 ? cars : INT_MAX});
    // carOwned is sized by the cars the game has; with the cars not counted yet it keeps its stored length.
    f.flags("carOwned", r.carOwned, cars > 0);
    f.indices("carOwnedList", r.carOwnedList, cars > 0 ? cars - 1 : INT_MAX, "car");
    f.flags("steeringPurchased", r.steeringPurchased, true);
    f.integer("currWheelID", r.currWheelID, Range{0, Constants::MAXSTEERINGWHEELS - 1});
    f.number("rateitShownTime", r.rateitShownTime);
    f.integer("rateitShownCount", r.rateitShownCount);
    f.flag("rateitShown", r.rateitShown);
    f.integer("watchVideoRemaining", r.watchVideoRemaining);
    f.integer("currentGraphicsMode", r.currentGraphicsMode);  // any stored value is used as it is
    f.integer("soundEnabled", r.soundEnabled, Range{0, Sound::count - 1});
    f.integer("musicEnabled", r.musicEnabled, Range{0, Music::count - 1});
    f.integer("drivingType", r.drivingType, Range{0, DrivingType::count - 1});
    f.integer("drivingStyle", r.drivingStyle, Range{0, DrivingStyle::count - 1});
    f.number("totalPlayTime", r.totalPlayTime);
    // The stored length is kept: a short list is filled up by performMergeOperation.
    f.records("challengeData", r.challengeData, ListShape{false, "challenges", "challenge"},
              [](auto& challenge, auto& g) { describeChallenge(challenge, g); });
    f.integer("noOfChallengesUnlocked", r.noOfChallengesUnlocked);
}

// The stored form as a document.
struct DocumentBuilder {
    ordered_json o = ordered_json::object();

    void integer(const char* k, int v, std::optional<Range> = std::nullopt) { o[k] = v; }
    void flag(const char* k, bool v) { o[k] = v; }
    void number(const char* k, double v) { o[k] = v; }
    void flags(const char* k, const std::vector<bool>& v, bool) {
        ordered_json a = ordered_json::array();
        for (bool b : v) a.push_back(b);
        o[k] = std::move(a);
    }
    void indices(const char* k, const std::vector<int>& v, long long, const char*) { o[k] = v; }
    template <class T, class Describe>
    void records(const char* k, const std::vector<T>& v, ListShape, Describe describe) {
        ordered_json a = ordered_json::array();
        for (const T& e : v) a.push_back(build(e, describe));
        o[k] = std::move(a);
    }
    template <class T, class Describe>
    static ordered_json build(const T& e, Describe describe) {
        DocumentBuilder b;
        describe(e, b);
        return std::move(b.o);
    }
};

// The same text as the document's dump(), written straight out: SaveData runs on every save point and
// the document tree costs several times the write itself.
class TextWriter {
public:
    std::string out;

    void integer(const char* k, int v, std::optional<Range> = std::nullopt) {
        key(k);
        value(v);
    }
    void flag(const char* k, bool v) {
        key(k);
        value(v);
    }
    void number(const char* k, double v) {
        key(k);
        value(v);
    }
    void flags(const char* k, const std::vector<bool>& v, bool) { array(k, v); }
    void indices(const char* k, const std::vector<int>& v, long long, const char*) { array(k, v); }
    template <class T, class Describe>
    void records(const char* k, const std::vector<T>& v, ListShape, Describe describe) {
        key(k);
        out += '[';
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) out += ',';
            object(v[i], describe);
        }
        out += ']';
    }
    template <class T, class Describe>
    void object(const T& e, Describe describe) {
        out += '{';
        first_ = true;
        describe(e, *this);
        out += '}';
        first_ = false;
    }

private:
    void key(const char* k) {
        if (!first_) out += ',';
        first_ = false;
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
    template <class Vec>
    void array(const char* k, const Vec& v) {
        key(k);
        out += '[';
        bool firstEntry = true;
        for (const auto& e : v) {
            if (!firstEntry) out += ',';
            firstEntry = false;
            if constexpr (std::is_same_v<Vec, std::vector<bool>>) value(static_cast<bool>(e));
            else value(e);
        }
        out += ']';
    }
    bool first_ = true;
};

// The keys a description names, for telling the unknown ones in a stored object.
struct KeyCollector {
    std::vector<const char*> keys;
    void integer(const char* k, int, std::optional<Range> = std::nullopt) { keys.push_back(k); }
    void flag(const char* k, bool) { keys.push_back(k); }
    void number(const char* k, double) { keys.push_back(k); }
    void flags(const char* k, const std::vector<bool>&, bool) { keys.push_back(k); }
    void indices(const char* k, const std::vector<int>&, long long, const char*) { keys.push_back(k); }
    template <class T, class Describe>
    void records(const char* k, const std::vector<T>&, ListShape, Describe) {
        keys.push_back(k);
    }
};

}  // namespace

ordered_json UserDataManager::toJson() const {
    return DocumentBuilder::build(*this, [](const UserDataManager& r, DocumentBuilder& b) { describeRecord(r, b); });
}

std::string UserDataManager::dump() const {
    TextWriter w;
    w.out.reserve(4096 + 80 * Constants::MAXPACK * Constants::MAXLEVELSPERPACK);
    w.object(*this, [](const UserDataManager& r, TextWriter& t) { describeRecord(r, t); });
    return std::move(w.out);
}

// ---------------------------------------------------------------------------------------------------------
// Reading. The stored text is outside input: it may come from an older build, a damaged file or the cloud.

namespace {

// The path being read, one step longer for as long as it lives. The path is only written out when a
// field needs a repair, so reading a sound record builds no path strings.
class PathStep {
public:
    PathStep(std::string& path, const char* key) : path_(path), size_(path.size()) {
        path_ += '/';
        path_ += key;
    }
    PathStep(std::string& path, size_t index) : path_(path), size_(path.size()) {
        char buf[24];
        const auto res = std::to_chars(buf, buf + sizeof buf, index);
        path_ += '/';
        path_.append(buf, res.ptr);
    }
    PathStep(const PathStep&) = delete;
    PathStep& operator=(const PathStep&) = delete;
    ~PathStep() { path_.resize(size_); }

private:
    std::string& path_;
    size_t size_;
};

class RecordReader {
public:
    explicit RecordReader(std::vector<std::string>* out) : out_(out) {}

    void repair(const std::string& path, const std::string& what) {
        std::string line = "record repair: " + (path.empty() ? std::string("/") : path) + ": " + what;
        tv::logWarning(line);
        if (out_) out_->push_back(std::move(line));
    }

    UserDataManager read(const json& doc) {
        UserDataManager r;
        if (!doc.is_object()) {
            repair("", shown(doc) + " is " + typeText(doc) + ", not a record; using a new record");
            return r;
        }
        readObject(doc, r, [](auto& rec, auto& f) { describeRecord(rec, f); });
        return r;
    }

    // ---- the visitor a description is read with: the stored object `obj_` at `path_` ----
    void integer(const char* key, int& field, std::optional<Range> range = std::nullopt) {
        if (const json* v = member(key)) {
            const PathStep at(path_, key);
            readInt(*v, path_, field, range);
        }
    }
    void flag(const char* key, bool& field) {
        if (const json* v = member(key)) {
            const PathStep at(path_, key);
            readBool(*v, path_, field);
        }
    }
    void number(const char* key, double& field) {
        if (const json* v = member(key)) {
            const PathStep at(path_, key);
            readDouble(*v, path_, field);
        }
    }
    void flags(const char* key, std::vector<bool>& field, bool fixedLength) {
        const json* a = member(key);
        if (!a) return;
        const PathStep at(path_, key);
        if (!a->is_array())
            return repair(path_, shown(*a) + " is " + typeText(*a) + ", not an array; kept the new-record value");
        if (fixedLength) lengthRepair(*a, path_, field.size(), "entries");
        else field.resize(a->size(), false);
        const size_t n = std::min(a->size(), field.size());
        for (size_t i = 0; i < n; ++i) {
            bool b = field[i];
            const PathStep entry(path_, i);
            readBool((*a)[i], path_, b);
            field[i] = b;
        }
    }
    void indices(const char* key, std::vector<int>& field, long long hi, const char* what) {
        const json* list = member(key);
        if (!list) return;
        const PathStep at(path_, key);
        if (!list->is_array())
            return repair(path_, shown(*list) + " is " + typeText(*list) + ", not an array; kept " + shownList(field));
        std::vector<int> kept;
        for (size_t i = 0; i < list->size(); ++i) {
            const PathStep entry(path_, i);
            const std::string& p = path_;
            const json& e = (*list)[i];
            if (!e.is_number_integer()) {
                repair(p, shown(e) + " is " + typeText(e) + ", not a " + what + " index; dropped it");
                continue;
            }
            const long long v = integerOf(e);
            if (v < 0 || v > hi) {
                repair(p, shown(e) + " is outside 0.." + std::to_string(hi) + "; dropped it");
                continue;
            }
            const int index = static_cast<int>(v);
            if (std::find(kept.begin(), kept.end(), index) != kept.end()) {
                repair(p, std::string(what) + " " + std::to_string(index) + " is listed twice; dropped the repeat");
                continue;
            }
            kept.push_back(index);
        }
        field = std::move(kept);
    }
    template <class T, class Describe>
    void records(const char* key, std::vector<T>& field, ListShape shape, Describe describe) {
        const json* list = member(key);
        if (!list) return;
        const PathStep at(path_, key);
        if (!list->is_array())
            return repair(path_, shown(*list) + " is " + typeText(*list) + ", not an array; kept new " + shape.plural);
        if (shape.fixedLength) {
            lengthRepair(*list, path_, field.size(), shape.plural);
            const size_t n = std::min(list->size(), field.size());
            for (size_t i = 0; i < n; ++i) {
                const PathStep entry(path_, i);
                readEntry((*list)[i], field[i], shape, describe);
            }
        } else {
            std::vector<T> entries;
            entries.reserve(list->size());
            for (size_t i = 0; i < list->size(); ++i) {
                entries.emplace_back(static_cast<int>(i));
                const PathStep entry(path_, i);
                readEntry((*list)[i], entries.back(), shape, describe);
            }
            field = std::move(entries);
        }
    }

private:
    template <class T, class Describe>
    void readEntry(const json& v, T& entry, ListShape shape, Describe describe) {
        if (!v.is_object())
            return repair(path_, shown(v) + " is " + typeText(v) + ", not a " + shape.singular + "; kept a new " +
                                    shape.singular);
        readObject(v, entry, describe);
    }

    // Reads one stored object at the current path by its description; keys it does not name are only
    // noted. Each key the description names is looked up once, so an object with no more keys than
    // were found has none unknown.
    template <class T, class Describe>
    void readObject(const json& obj, T& target, Describe describe) {
        const json* outerObj = obj_;
        const size_t outerFound = found_;
        obj_ = &obj;
        found_ = 0;
        describe(target, *this);
        if (obj.size() > found_) {
            KeyCollector known;
            describe(std::as_const(target), known);
            for (const auto& item : obj.items()) {
                const std::string& key = item.key();
                if (std::none_of(known.keys.begin(), known.keys.end(), [&](const char* k) { return key == k; }))
                    tv::logDebug("record: ignoring the unknown key " + path_ + "/" + key);
            }
        }
        obj_ = outerObj;
        found_ = outerFound;
    }

    // The member `key` of the object being read, or nullptr (logged) when it is missing.
    const json* member(const char* key) {
        const auto it = obj_->find(key);
        if (it == obj_->end()) {
            repair(path_ + "/" + key, "missing; kept the new-record value");
            return nullptr;
        }
        ++found_;
        return &*it;
    }

    static long long integerOf(const json& v) {
        if (v.is_number_unsigned()) {
            const auto u = v.get<unsigned long long>();
            return u > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(u);
        }
        return v.get<long long>();
    }

    void readInt(const json& v, const std::string& path, int& field, std::optional<Range> range) {
        if (!v.is_number_integer()) {
            repair(path, shown(v) + " is " + typeText(v) + ", not an integer; kept " + std::to_string(field));
            return;
        }
        const long long n = integerOf(v);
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

    void readDouble(const json& v, const std::string& path, double& field) {
        if (!v.is_number() || !std::isfinite(v.get<double>())) {
            repair(path, shown(v) + " is " + typeText(v) + ", not a finite number; kept " + json(field).dump());
            return;
        }
        field = v.get<double>();
    }

    // Logs an array whose length differs from the one the record has (the caller reads the common part).
    void lengthRepair(const json& a, const std::string& path, size_t expected, const char* what) {
        if (a.size() < expected)
            repair(path, std::to_string(a.size()) + " entries instead of " + std::to_string(expected) +
                             "; filled up with new " + what);
        else if (a.size() > expected)
            repair(path, std::to_string(a.size()) + " entries instead of " + std::to_string(expected) +
                             "; dropped the extra " + what);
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
    static std::string shownList(const std::vector<int>& v) {
        std::string s = "[";
        for (size_t i = 0; i < v.size(); ++i) {
            if (i) s += ',';
            s += std::to_string(v[i]);
        }
        return s + "]";
    }

    static std::string typeText(const json& v) {
        if (v.is_number_float()) return "a fraction";
        if (v.is_number()) return "a number";
        const std::string t = v.type_name();
        return (t == "object" || t == "array") ? "an " + t : "a " + t;
    }

    std::vector<std::string>* out_;
    const json* obj_ = nullptr;
    size_t found_ = 0;    // keys of `obj_` the description found so far
    std::string path_;    // where `obj_` is in the record ("" at the top, "/packData/0", ...)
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
        auto kept = tv::PreferenceStore::instance().keepAside(stem, text);
        if (kept)
            tv::logWarning("record: the stored text needed " + std::to_string(repairs.size()) +
                           " repair(s); the original is kept as " + kept->string());
        // When the text is the one stored on this machine and its original is safe aside, the repaired
        // record replaces it, once it reads back as it is: the next launch then starts clean instead of
        // repairing (and keeping aside) the same damage again.
        if (kept && PreferenceGenerator::getStringValue("JSON_DATA", "") == text) {
            const std::string repaired = r.dump();
            std::vector<std::string> again;
            const UserDataManager back = fromJsonText(repaired, &again);
            if (again.empty() && back.dump() == repaired) {
                PreferenceGenerator::setStringValue("JSON_DATA", repaired);
                tv::logInfo("record: stored the repaired record in place of the damaged one");
            }
        }
    }
    return r;
}

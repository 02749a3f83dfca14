/*
 * Stores one profile's progress, achievements and star total as small JSON documents through a
 * CloudLocation, and checks what it reads back before using it. A saved game comes in through
 * open, which falls back to openLegacy when the one-file copy is absent; the SavedGame it returns
 * carries the version tag that commit later hands to its write. When that write answers Conflict,
 * commit opens again and decides anew. Refused content leaves a warning and usable false, and
 * commit and settle call keepAside before they replace such a copy. No stored content is cached
 * between calls.
 */
#include "platform/desktop/CloudSaves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <nlohmann/json.hpp>

namespace tv::desktop {
namespace {

using nlohmann::json;

// Parsing runs with exceptions off, so malformed text comes back as a discarded value. That case
// and a top level such as [1] both become a null json, which is why callers test is_object()
// before they look up a key.
json parseObject(std::string_view text) {
    json j = json::parse(text.begin(), text.end(), nullptr, false);
    if (j.is_discarded() || !j.is_object()) return json();
    return j;
}

// The one file of a saved game: its bytes and played time together.
std::string copyName(const std::string& name) { return name + ".json"; }

// The hash is taken from the raw bytes, before dump() escapes them into a JSON string; open
// compares it after unescaping, so both sides hash the same bytes. dump() throws on a string that
// is not valid UTF-8, so data has to be UTF-8.
std::string copyText(std::string_view data, double playedTime, double savedAt) {
    const json copy = {{"playedTime", playedTime}, {"savedAt", savedAt}, {"hash", savedGameHash(data)}, {"data", data}};
    return copy.dump();
}

// Writes whole seconds with no exponent or fraction, so the result suits a file name as well as a
// message: 1700000000.2 gives "1700000000".
std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
}

}  // namespace

// Folds in one byte at a time, xor first and then a multiplication that wraps modulo 2^64. The
// result is stored beside the data, so a change to either constant or to the order would make
// existing copies fail the comparison in open.
std::string savedGameHash(std::string_view bytes) {
    std::uint64_t h = 1469598103934665603ull;
    // Reading as unsigned char keeps bytes above 127 from being sign-extended, which would flip
    // the high bits of h on platforms where char is signed.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    // Sixteen hex digits, zero-padded, and the terminator take 17 of the 20 bytes.
    char buf[20];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
    return buf;
}

CloudSaves::CloudSaves(CloudLocation& location, std::string profile)
    : location_(location), profile_(std::move(profile)) {}

// The name becomes one path segment in dir(). With neither '/' nor '.' in the permitted set, a
// name such as ".." or "a/b" cannot lead to another folder. The length counts bytes, and letters
// are ASCII only.
bool CloudSaves::isValidProfileName(std::string_view name) {
    if (name.empty() || name.size() > 24 || name.front() == ' ' || name.back() == ' ') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' || c == '_' ||
               c == '-';
    });
}

namespace {

// Reads a text through to its end without building it: only whether its first value opens an object.
struct ObjectCheck : nlohmann::json_sax<json> {
    // Just the first value reported decides `opened`: for [{}] the array comes first, so the
    // object inside it no longer counts.
    bool opened = false, first = true;
    // Returning true tells the parser to go on; stopping at the first value would let broken text
    // further along go unnoticed.
    bool seen(bool object) {
        if (first) opened = object;
        first = false;
        return true;
    }
    bool null() override { return seen(false); }
    bool boolean(bool) override { return seen(false); }
    bool number_integer(number_integer_t) override { return seen(false); }
    bool number_unsigned(number_unsigned_t) override { return seen(false); }
    bool number_float(number_float_t, const string_t&) override { return seen(false); }
    bool string(string_t&) override { return seen(false); }
    bool binary(binary_t&) override { return seen(false); }
    bool start_object(std::size_t) override { return seen(true); }
    // Keys and closing brackets come after a value has already been opened, so they have no say in
    // `first`.
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return seen(false); }
    bool end_array() override { return true; }
    // Returning false here makes sax_parse itself return false, without an exception.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

}  // namespace

// The same answer as parsing the text whole and asking for an object, without the allocations of
// the parsed text: this runs over every saved game opened, at each completed level.
bool CloudSaves::isJsonObjectText(std::string_view bytes) {
    // sax_parse is strict by default and wants the end of input after the value, so {} followed by
    // more text is refused although `opened` is true by then.
    ObjectCheck check;
    return json::sax_parse(bytes.begin(), bytes.end(), &check) && check.opened;
}

SavedGame CloudSaves::open(const std::string& name) {
    SavedGame g;
    const std::string path = dir() + "/" + copyName(name);
    // The limit is for the whole wrapping file, 1048576 + 65536 = 1114112 bytes. The saved game
    // inside is measured against its own limit further down, once it is unescaped.
    CloudFile f = location_.read(path, kMaxSavedGameBytes + kMaxSmallFileBytes);
    if (f.status == CloudStatus::NotFound) return openLegacy(name);
    if (f.status == CloudStatus::TooLarge) {
        // Too big to be ours: it counts as stored (kept aside by the next upload), never as data.
        g.status = CloudStatus::Ok;
        // Reporting it as existing but not usable sends commit through keepAside, rather than
        // letting it treat the place as empty.
        g.exists = true;
        g.warnings.push_back("the saved game at the cloud is refused: " + f.message);
        g.etag = location_.read(path, 0).etag;  // only for its version, when the location gives one
        if (g.etag.empty()) g.etag = std::string(kAnyVersion);
        return g;
    }
    // Other failures are passed on as they are and must not look like an absent game: commit
    // returns at once on a status that is not Ok, so nothing is written over a copy whose state is
    // unknown.
    if (f.status != CloudStatus::Ok) {
        g.status = f.status;
        g.message = f.message;
        return g;
    }
    g.status = CloudStatus::Ok;
    g.exists = true;
    // The tag is kept even when the checks below refuse the content, because commit needs it to
    // replace precisely this version after keeping it aside.
    g.etag = f.etag;
    const json copy = parseObject(f.bytes);
    // Gives nullopt for a key that is absent, not a number, not finite or negative, so a bad time
    // can never win the comparison in commit.
    auto number = [&](const char* key) -> std::optional<double> {
        const auto it = copy.is_object() ? copy.find(key) : copy.end();
        if (!copy.is_object() || it == copy.end() || !it->is_number() || !std::isfinite(it->get<double>()) ||
            it->get<double>() < 0)
            return std::nullopt;
        return it->get<double>();
    };
    const auto data = copy.is_object() ? copy.find("data") : copy.end();
    const auto hash = copy.is_object() ? copy.find("hash") : copy.end();
    // The saved game is read in place: it is the bulk of the copy.
    const std::string* text = data != copy.end() && data->is_string() ? &data->get_ref<const std::string&>() : nullptr;
    // The order of these tests matters: text is known to be non-null before the hash and size
    // tests dereference it, and the first failure supplies the reason.
    std::string why;
    if (!copy.is_object()) why = "it is not a JSON object (" + std::to_string(f.bytes.size()) + " bytes, cut short?)";
    else if (!text) why = "it holds no saved game";
    else if (!number("playedTime")) why = "its played time is unreadable";
    else if (hash == copy.end() || !hash->is_string() || hash->get_ref<const std::string&>() != savedGameHash(*text))
        why = "its saved game does not match its hash";
    else if (text->size() > kMaxSavedGameBytes) why = "its saved game is too big";
    else if (!isJsonObjectText(*text)) why = "its saved game is not a JSON object";
    if (!why.empty()) {
        g.warnings.push_back("the saved game at the cloud cannot be read: " + why);
        return g;
    }
    g.usable = true;
    g.data = *text;
    // The chain above has already refused a copy without a readable played time, so this
    // dereference has a value. savedAt takes no part in that decision and falls back to 0.
    g.playedTime = *number("playedTime");
    g.savedAt = number("savedAt").value_or(0);
    return g;
}

// Reached from open when there is no one-file copy. The bytes and their played time lie in two
// files here, so the time is believed only if the hash beside it matches the bytes.
SavedGame CloudSaves::openLegacy(const std::string& name) {
    SavedGame g;
    const std::string path = dir() + "/" + name;
    CloudFile f = location_.read(path, kMaxSavedGameBytes);
    if (f.status == CloudStatus::NotFound) {
        // Ok with exists still false is how a profile without a saved game is reported; commit
        // then creates the first copy.
        g.status = CloudStatus::Ok;
        return g;
    }
    // keepAside looks at this flag to choose between the plain name and the .json name, so it is
    // set before the other outcomes return.
    g.legacy = true;
    if (f.status == CloudStatus::TooLarge) {
        g.status = CloudStatus::Ok;
        g.exists = true;
        g.warnings.push_back("the saved game at the cloud is refused: " + f.message);
        return g;
    }
    if (f.status != CloudStatus::Ok) {
        g.status = f.status;
        g.message = f.message;
        return g;
    }
    g.status = CloudStatus::Ok;
    g.exists = true;
    if (!isJsonObjectText(f.bytes)) {
        g.warnings.push_back("the saved game at the cloud cannot be read: it is not a JSON object (" +
                             std::to_string(f.bytes.size()) + " bytes)");
        return g;
    }
    // From here on the game counts as usable, whatever happens to its metadata. Without a
    // believable time it stays at 0, and commit then lets any upload with a played time of 0 or
    // more go ahead.
    g.usable = true;
    // The bytes are moved, so the hash check further down has to use g.data and not f.bytes.
    g.data = std::move(f.bytes);

    CloudFile m = location_.read(dir() + "/" + name + ".meta", kMaxSmallFileBytes);
    if (m.status != CloudStatus::Ok) {
        g.warnings.push_back("the saved game has no played time beside it (" + std::string(cloudStatusName(m.status)) +
                             "); counted as 0");
        return g;
    }
    const json meta = parseObject(m.bytes);
    const auto played = meta.is_object() ? meta.find("playedTime") : json::const_iterator();
    if (!meta.is_object() || played == meta.end() || !played->is_number() || !std::isfinite(played->get<double>()) ||
        played->get<double>() < 0) {
        g.warnings.push_back("the saved game's played time is unreadable; counted as 0");
        return g;
    }
    const auto hash = meta.find("hash");
    // A time left over from other bytes could make an older game look like the longer one, so a
    // missing or different hash drops the time but keeps the game.
    if (hash == meta.end() || !hash->is_string() || hash->get<std::string>() != savedGameHash(g.data)) {
        g.warnings.push_back("the saved game's played time belongs to other bytes; counted as 0");
        return g;
    }
    g.playedTime = played->get<double>();
    return g;
}

// Reads the file anew instead of using opened.data, which is empty for an unreadable copy. An
// empty result means nothing was saved, and callers then leave the stored copy alone.
std::string CloudSaves::keepAside(const std::string& name, const SavedGame& opened, double now, std::string* why) {
    const std::string from = dir() + "/" + (opened.legacy ? name : copyName(name));
    // Whatever is there, as it is; a copy far too big for a saved game is not copied but left in place.
    CloudFile f = location_.read(from, 16 * kMaxSavedGameBytes);
    if (f.status != CloudStatus::Ok) {
        if (why) *why = "it could not be read again: " + f.message;
        return {};
    }
    // Conflict is taken to mean that the name is in use, and the next second is tried: with now =
    // 1700000000 the names end in 1700000000, 1700000001 and so on, up to 100 of them. Another
    // failure ends the search, as a new name would not help.
    for (int n = 0; n < 100; ++n) {
        const std::string aside = dir() + "/" + name + ".aside-" + num(now + n) + ".json";
        CloudWrite w = location_.write(aside, f.bytes, {});
        if (w.status == CloudStatus::Ok) return aside;
        if (w.status != CloudStatus::Conflict) {
            if (why) *why = w.message;
            return {};
        }
    }
    if (why) *why = "every aside name is taken";
    return {};
}

// Writes with kAnyVersion, so neither the version nor the played time of the stored copy is
// compared.
CloudWrite CloudSaves::put(const std::string& name, std::string_view data, double playedTime, double savedAt) {
    return location_.write(dir() + "/" + copyName(name), copyText(data, playedTime, savedAt), kAnyVersion);
}

// Played times are not compared here, since the choice has been made. Either way the losing side
// is written to an aside name, and with keepData that happens before the stored copy is replaced.
CommitResult CloudSaves::settle(const std::string& name, const SavedGame& opened, std::string_view data,
                                double playedTime, double savedAt, bool keepData) {
    CommitResult r;
    std::string why;
    if (!keepData) {
        const std::string text = copyText(data, playedTime, savedAt);
        for (int n = 0; n < 100 && r.keptAside.empty(); ++n) {
            const std::string aside = dir() + "/" + name + ".aside-" + num(savedAt + n) + ".json";
            const CloudWrite w = location_.write(aside, text, {});
            if (w.status == CloudStatus::Ok) r.keptAside = aside;
            else if (w.status != CloudStatus::Conflict) return {w.status, 0, w.message, {}};
        }
        // Still empty at this point means that all 100 names answered Conflict; other errors have
        // returned from inside the loop.
        r.status = r.keptAside.empty() ? CloudStatus::Failed : CloudStatus::Ok;
        return r;
    }
    if (opened.exists) {
        r.keptAside = keepAside(name, opened, savedAt, &why);
        if (r.keptAside.empty()) return {CloudStatus::Failed, 0, "the cloud copy could not be kept aside (" + why + "); it stays", {}};
    }
    const CloudWrite w = put(name, data, playedTime, savedAt);
    r.status = w.status;
    r.message = w.message;
    return r;
}

// Decides on what `opened` showed and lets the version tag reveal whether that is still true. A
// Conflict from the write is not an answer yet: the copy is opened again and goes through the same
// tests, at most three times.
CommitResult CloudSaves::commit(const std::string& name, const SavedGame& opened, std::string_view data,
                                double playedTime, double savedAt) {
    const std::string path = dir() + "/" + copyName(name);
    SavedGame current = opened;
    std::string keptAside;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (current.status != CloudStatus::Ok) return {current.status, 0, current.message, keptAside};
        // The comparison is strict, so a tie goes to the upload: 3600 s stored against 3600 s is
        // written, 3601 s against 3600 s is kept. An unreadable copy is left out, because its time
        // of 0 says nothing.
        if (current.exists && current.usable && current.playedTime > playedTime) {
            return {CloudStatus::Conflict, current.playedTime,
                    "the cloud copy has the longer played time (" + num(current.playedTime) + " s against " +
                        num(playedTime) + " s) and is kept",
                    keptAside};
        }
        // The older form is never overwritten (the one-file copy has another name); an unreadable copy
        // of this form is kept aside before it is replaced.
        if (current.exists && !current.usable && !current.legacy) {
            std::string why;
            keptAside = keepAside(name, current, savedAt, &why);
            if (keptAside.empty())
                return {CloudStatus::Failed, 0, "the cloud copy cannot be read, nor kept aside (" + why + "); it stays", {}};
        }
        // An older-form game lives under another name, so the .json file is created rather than
        // replaced. The empty condition then asks that nothing be there yet.
        const bool replaces = current.exists && !current.legacy;
        CloudWrite w = location_.write(path, copyText(data, playedTime, savedAt), replaces ? std::string_view(current.etag) : std::string_view());
        if (w.status == CloudStatus::Conflict) {  // another device wrote since: decide again against its version
            current = open(name);
            continue;
        }
        if (w.status != CloudStatus::Ok) return {w.status, 0, w.message, keptAside};
        return {CloudStatus::Ok, 0, {}, keptAside};
    }
    return {CloudStatus::Conflict, 0, "the saved game kept changing at the cloud while it was written", keptAside};
}

Achievements CloudSaves::achievements() {
    Achievements a;
    CloudFile f = location_.read(dir() + "/achievements.json", kMaxSmallFileBytes);
    if (f.status == CloudStatus::NotFound) {
        // No file yet simply means nothing is unlocked, which is a successful answer.
        a.status = CloudStatus::Ok;
        return a;
    }
    if (f.status != CloudStatus::Ok) {
        a.status = f.status;
        a.message = f.message;
        if (f.status == CloudStatus::TooLarge) a.warnings.push_back("achievements.json refused: " + f.message);
        return a;
    }
    a.status = CloudStatus::Ok;
    const json j = parseObject(f.bytes);
    if (!j.is_object()) {
        a.warnings.push_back("achievements.json is not a JSON object; read as none unlocked");
        return a;
    }
    for (const auto& [id, v] : j.items()) {
        const auto t = v.is_object() ? v.find("unlockedAt") : v.end();
        if (!v.is_object() || t == v.end() || !t->is_number() || !std::isfinite(t->get<double>())) {
            // The id comes from the file, so its first 40 bytes are enough for the log line. One
            // bad entry does not cost the others.
            a.warnings.push_back("achievements.json: entry \"" + id.substr(0, 40) + "\" has no unlocking time; skipped");
            continue;
        }
        a.unlockedAt[id] = t->get<double>();
    }
    return a;
}

// Rewrites the whole file for one id, so the write is tied to the version that was read. Otherwise
// two devices unlocking at once could each erase the other's entry; on Conflict the file is read
// and merged again.
CloudWrite CloudSaves::unlockAchievement(const std::string& id, double time) {
    const std::string path = dir() + "/achievements.json";
    for (int attempt = 0; attempt < 3; ++attempt) {
        CloudFile f = location_.read(path, kMaxSmallFileBytes);
        // Stays an empty object when there is no file or its content is not an object. With no
        // file, ifMatch stays empty too and the write is a creation.
        json j = json::object();
        std::string ifMatch;
        if (f.status == CloudStatus::Ok) {
            ifMatch = f.etag;
            json parsed = parseObject(f.bytes);
            if (parsed.is_object()) j = std::move(parsed);
        } else if (f.status == CloudStatus::TooLarge) {
            ifMatch = std::string(kAnyVersion);  // replaced by a sound one
        } else if (f.status != CloudStatus::NotFound) {
            return {f.status, {}, f.message};
        }
        const auto old = j.find(id);
        // An id that already has a numeric time is answered with Ok and no write, which preserves
        // the first time and makes repeated calls harmless. An entry without such a time is filled
        // in below.
        if (old != j.end() && old->is_object() && old->contains("unlockedAt") && (*old)["unlockedAt"].is_number())
            return {CloudStatus::Ok, f.etag, {}};
        j[id] = {{"unlockedAt", time}};
        CloudWrite w = location_.write(path, j.dump(1), ifMatch);
        if (w.status != CloudStatus::Conflict) return w;
    }
    return {CloudStatus::Conflict, {}, "achievements.json kept changing while it was written"};
}

// The total is replaced whole, not merged, so no version is needed and the latest report stands.
CloudWrite CloudSaves::reportScore(int stars, double time) {
    json j = {{"profile", profile_}, {"stars", stars}, {"reportedAt", time}};
    return location_.write(dir() + "/score.json", j.dump(1), kAnyVersion);
}

Leaderboard CloudSaves::leaderboard() {
    Leaderboard board;
    CloudList profiles = location_.list("profiles");
    if (profiles.status == CloudStatus::NotFound) {
        board.status = CloudStatus::Ok;
        return board;
    }
    if (profiles.status != CloudStatus::Ok) {
        board.status = profiles.status;
        board.message = profiles.message;
        return board;
    }
    board.status = CloudStatus::Ok;
    for (const std::string& entry : profiles.names) {
        // Folders are recognised by a trailing slash: "Ann/" gives the profile "Ann", while a
        // plain file is passed over.
        if (entry.empty() || entry.back() != '/') continue;
        const std::string name = entry.substr(0, entry.size() - 1);
        // The listed name goes into a path next, so it has to meet the same rule as our own; "../"
        // is dropped here.
        if (!isValidProfileName(name)) continue;
        CloudFile f = location_.read("profiles/" + name + "/score.json", kMaxSmallFileBytes);
        if (f.status == CloudStatus::NotFound) continue;
        if (f.status != CloudStatus::Ok) {
            // One unreadable score costs that profile its row, not the whole board.
            board.warnings.push_back("score of " + name + " unreadable: " + f.message);
            continue;
        }
        const json j = parseObject(f.bytes);
        const auto stars = j.is_object() ? j.find("stars") : j.end();
        // The range is tested as long long, before the cast to int, so a huge number cannot wrap
        // into a plausible score. A value written as 12.0 is a float to the parser and is refused.
        if (!j.is_object() || stars == j.end() || !stars->is_number_integer() || stars->get<long long>() < 0 ||
            stars->get<long long>() > 1000000) {
            board.warnings.push_back("score of " + name + " is not a star count; left out");
            continue;
        }
        board.entries.push_back({name, static_cast<int>(stars->get<long long>()), name == profile_});
    }
    // Equal totals are ordered by name, so the ranking does not depend on the order of the
    // listing.
    std::sort(board.entries.begin(), board.entries.end(), [](const LeaderboardEntry& a, const LeaderboardEntry& b) {
        return a.stars != b.stars ? a.stars > b.stars : a.profile < b.profile;
    });
    return board;
}

CloudFile CloudSaves::settingsText() { return location_.read("settings.json", kMaxSmallFileBytes); }

}  // namespace tv::desktop

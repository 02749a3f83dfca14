#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/DataDir.h"
#include "platform/Log.h"

namespace tv {
namespace {

using nlohmann::json;

// The file's layout:
//   {"version": 1, "entries": {"<key>": {"type": "int"|"float"|"string", "value": ...}, ...}}
// Floats that JSON cannot hold are written as the strings "nan", "inf" and "-inf". Strings that are not
// valid UTF-8 are written as {"type": "string", "base64": "..."} so that any bytes survive.
constexpr int kFormatVersion = 1;

std::string errnoText() { return std::strerror(errno); }

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF), as the JSON writer wants.
bool isValidUtf8(std::string_view s) {
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) { ++i; continue; }
        int len;
        unsigned cp;
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64Encode(std::string_view in) {
    std::string out;
    out.reserve((in.size() + 2) / 3 * 4);
    size_t i = 0;
    for (; i + 2 < in.size(); i += 3) {
        const unsigned v = (static_cast<unsigned char>(in[i]) << 16) | (static_cast<unsigned char>(in[i + 1]) << 8) |
                           static_cast<unsigned char>(in[i + 2]);
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += kB64[(v >> 6) & 63];
        out += kB64[v & 63];
    }
    if (i < in.size()) {
        unsigned v = static_cast<unsigned char>(in[i]) << 16;
        if (i + 1 < in.size()) v |= static_cast<unsigned char>(in[i + 1]) << 8;
        out += kB64[(v >> 18) & 63];
        out += kB64[(v >> 12) & 63];
        out += (i + 1 < in.size()) ? kB64[(v >> 6) & 63] : '=';
        out += '=';
    }
    return out;
}

std::optional<std::string> base64Decode(std::string_view in) {
    if (in.size() % 4 != 0) return std::nullopt;
    auto val = [](char c) -> int {
        if (c >= 'A' && c <= 'Z') return c - 'A';
        if (c >= 'a' && c <= 'z') return c - 'a' + 26;
        if (c >= '0' && c <= '9') return c - '0' + 52;
        if (c == '+') return 62;
        if (c == '/') return 63;
        return -1;
    };
    std::string out;
    out.reserve(in.size() / 4 * 3);
    for (size_t i = 0; i < in.size(); i += 4) {
        const bool last = i + 4 == in.size();
        int pad = 0;
        if (last && in[i + 3] == '=') pad = (in[i + 2] == '=') ? 2 : 1;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = 0;
            if (k < 4 - pad) {
                d = val(in[i + k]);
                if (d < 0) return std::nullopt;
            }
            v = (v << 6) | static_cast<unsigned>(d);
        }
        out += static_cast<char>((v >> 16) & 0xFF);
        if (pad < 2) out += static_cast<char>((v >> 8) & 0xFF);
        if (pad < 1) out += static_cast<char>(v & 0xFF);
    }
    return out;
}

bool writeAll(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        const ssize_t w = ::write(fd, p, left);
        if (w < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += w;
        left -= static_cast<size_t>(w);
    }
    return true;
}

bool fsyncDir(const std::filesystem::path& dir) {
    const int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// The first free name "<base>-<unix time>" or "<base>-<unix time>-<n>" in `dir`.
std::filesystem::path freeAsideName(const std::filesystem::path& dir, const std::string& base) {
    const std::string stamp = base + "-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::error_code ec;
    std::filesystem::path p = dir / stamp;
    for (int n = 1; std::filesystem::exists(std::filesystem::symlink_status(p, ec)); ++n)
        p = dir / (stamp + "-" + std::to_string(n));
    return p;
}

}  // namespace

bool writeFileAtomically(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path tmp = path.string() + ".tmp";
    const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        logError("cannot write " + tmp.string() + ": " + errnoText());
        return false;
    }
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const std::string writeError = ok ? std::string() : errnoText();
    if (::close(fd) != 0 && ok) ok = false;
    if (!ok) {
        logError("cannot write " + tmp.string() + ": " + (writeError.empty() ? errnoText() : writeError));
        ::unlink(tmp.c_str());
        return false;
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        logError("cannot replace " + path.string() + ": " + errnoText());
        ::unlink(tmp.c_str());
        return false;
    }
    if (!fsyncDir(path.parent_path())) {
        logError("cannot flush the directory of " + path.string() + ": " + errnoText());
        return false;
    }
    return true;
}

PreferenceStore& PreferenceStore::instance() {
    static PreferenceStore store;
    return store;
}

std::filesystem::path PreferenceStore::filePath() const { return dir_.empty() ? std::filesystem::path() : dir_ / kFileName; }

bool PreferenceStore::open(const std::filesystem::path& dir) {
    close();
    if (!ensureDir(dir)) {
        logError("preference store: cannot use " + dir.string() + "; nothing will be stored");
        return false;
    }
    dir_ = dir;
    load();
    return true;
}

void PreferenceStore::close() {
    dir_.clear();
    values_.clear();
    batchDepth_ = 0;
    batchDirty_ = false;
    writable_ = true;
}

void PreferenceStore::moveAside(const std::string& reason) {
    const std::filesystem::path file = filePath();
    const std::filesystem::path aside = freeAsideName(dir_, std::string(kFileName) + ".corrupt");
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        writable_ = false;
        logError("preference store: " + file.string() + " is unreadable (" + reason + ") and could not be moved aside (" +
                 errnoText() + "); starting empty and leaving it untouched, nothing will be stored");
        return;
    }
    fsyncDir(dir_);
    logError("preference store: " + file.string() + " is unreadable (" + reason + "); kept it as " + aside.string() +
             " and started empty");
}

void PreferenceStore::load() {
    const std::filesystem::path file = filePath();
    // A temporary file left by an interrupted write was never committed; drop it.
    std::error_code ec;
    std::filesystem::remove(file.string() + ".tmp", ec);

    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return;  // first launch
        moveAside(errnoText());
        return;
    }
    std::string bytes;
    char buf[65536];
    bool readOk = true;
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0) {
            if (errno == EINTR) continue;
            readOk = false;
            break;
        }
        if (r == 0) break;
        bytes.append(buf, static_cast<size_t>(r));
    }
    const std::string readError = readOk ? std::string() : errnoText();
    ::close(fd);
    if (!readOk) {
        moveAside(readError);
        return;
    }

    const json doc = json::parse(bytes, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) return moveAside("not JSON");
    if (!doc.is_object() || !doc.contains("entries") || !doc["entries"].is_object())
        return moveAside("no entries object");
    if (!doc.contains("version") || !doc["version"].is_number_integer() || doc["version"].get<long long>() != kFormatVersion)
        return moveAside("unknown format version");

    std::map<std::string, Value, std::less<>> loaded;
    for (const auto& [key, entry] : doc["entries"].items()) {
        const auto bad = [&](const char* why) {
            moveAside("entry \"" + key + "\": " + why);
        };
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) return bad("no type");
        const std::string type = entry["type"].get<std::string>();
        if (type == "int") {
            const json& v = entry.value("value", json());
            if (!v.is_number_integer()) return bad("int value is not an integer");
            if (v.is_number_unsigned() ? v.get<unsigned long long>() > static_cast<unsigned long long>(INT_MAX)
                                       : (v.get<long long>() < INT_MIN || v.get<long long>() > INT_MAX))
                return bad("int value out of range");
            loaded.emplace(key, static_cast<int>(v.get<long long>()));
        } else if (type == "float") {
            const json& v = entry.value("value", json());
            if (v.is_number()) {
                loaded.emplace(key, static_cast<float>(v.get<double>()));
            } else if (v.is_string()) {
                const std::string s = v.get<std::string>();
                if (s == "nan") loaded.emplace(key, std::nanf(""));
                else if (s == "inf") loaded.emplace(key, HUGE_VALF);
                else if (s == "-inf") loaded.emplace(key, -HUGE_VALF);
                else return bad("float value is not a number");
            } else {
                return bad("float value is not a number");
            }
        } else if (type == "string") {
            if (entry.contains("value") && entry["value"].is_string()) {
                loaded.emplace(key, entry["value"].get<std::string>());
            } else if (entry.contains("base64") && entry["base64"].is_string()) {
                auto decoded = base64Decode(entry["base64"].get<std::string>());
                if (!decoded) return bad("bad base64 text");
                loaded.emplace(key, std::move(*decoded));
            } else {
                return bad("string value missing");
            }
        } else {
            return bad("unknown type");
        }
    }
    values_ = std::move(loaded);
}

namespace {
// Appends `s` (valid UTF-8) as a JSON string. Written by hand rather than through the JSON library: the
// store is rewritten on every save and the record's text is most of it.
void appendJsonString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t run = 0;  // start of the stretch copied as it is
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        out.append(s.data() + run, i - run);
        run = i + 1;
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 15];
        }
    }
    out.append(s.data() + run, s.size() - run);
    out += '"';
}
}  // namespace

bool PreferenceStore::writeFile() {
    size_t size = 64;
    for (const auto& [key, value] : values_) {
        size += key.size() + 48;
        if (const std::string* str = std::get_if<std::string>(&value)) size += str->size() + str->size() / 8;
    }
    std::string out;
    out.reserve(size);
    out += "{\"version\":";
    out += std::to_string(kFormatVersion);
    out += ",\"entries\":{";
    bool first = true;
    for (const auto& [key, value] : values_) {
        if (!isValidUtf8(key)) {
            logError("preference store: a key is not UTF-8 text; not written");
            continue;
        }
        if (!first) out += ',';
        first = false;
        appendJsonString(out, key);
        if (const int* i = std::get_if<int>(&value)) {
            out += ":{\"type\":\"int\",\"value\":";
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += ":{\"type\":\"float\",\"value\":";
            if (std::isnan(*f)) out += "\"nan\"";
            else if (std::isinf(*f)) out += *f > 0 ? "\"inf\"" : "\"-inf\"";
            else out += json(static_cast<double>(*f)).dump();
        } else {
            const std::string& str = std::get<std::string>(value);
            if (isValidUtf8(str)) {
                out += ":{\"type\":\"string\",\"value\":";
                appendJsonString(out, str);
            } else {
                out += ":{\"type\":\"string\",\"base64\":\"";
                out += base64Encode(str);
                out += '"';
            }
        }
        out += '}';
    }
    out += "}}\n";
    return writeFileAtomically(filePath(), out);
}

bool PreferenceStore::changed() {
    if (batchDepth_ > 0) {
        batchDirty_ = true;
        return true;
    }
    if (!isOpen()) return true;  // memory only
    if (!writable_) {
        logError("preference store: not writing over the unreadable " + filePath().string());
        return false;
    }
    return writeFile();
}

bool PreferenceStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

PrefType PreferenceStore::typeOf(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return PrefType::None;
    switch (it->second.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

std::optional<int> PreferenceStore::storedInt(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<float> PreferenceStore::storedFloat(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return std::nullopt;
}

std::optional<std::string> PreferenceStore::storedString(std::string_view key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return std::nullopt;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return std::nullopt;
}

int PreferenceStore::getInt(std::string_view key, int def) const { return storedInt(key).value_or(def); }
float PreferenceStore::getFloat(std::string_view key, float def) const { return storedFloat(key).value_or(def); }
std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    auto v = storedString(key);
    return v ? std::move(*v) : std::string(def);
}

std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
}

bool PreferenceStore::setInt(std::string_view key, int value) {
    values_.insert_or_assign(std::string(key), Value(value));
    return changed();
}

bool PreferenceStore::setFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value(value));
    return changed();
}

bool PreferenceStore::setString(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), Value(std::string(value)));
    return changed();
}

bool PreferenceStore::deleteKey(std::string_view key) {
    const auto it = values_.find(key);
    if (it == values_.end()) return true;
    values_.erase(it);
    return changed();
}

bool PreferenceStore::deleteAll() {
    values_.clear();
    return changed();
}

void PreferenceStore::beginBatch() { ++batchDepth_; }

bool PreferenceStore::endBatch() {
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0 || !batchDirty_) return true;
    batchDirty_ = false;
    return changed();
}

std::optional<std::filesystem::path> PreferenceStore::keepAside(std::string_view stem, std::string_view bytes) {
    if (!isOpen()) {
        logError("preference store: not open; cannot keep " + std::string(stem) + " aside");
        return std::nullopt;
    }
    const std::filesystem::path p = freeAsideName(dir_, std::string(stem));
    if (!writeFileAtomically(p, bytes)) return std::nullopt;
    return p;
}

}  // namespace tv

/*
 * Keeps typed key/value settings in memory and rewrites the whole JSON file after a change. open()
 * picks the folder and has load() fill the map; setters and deletes then go through changed(),
 * which may hold the write back for a batch, and on to writeFile(). That writes at once or hands
 * the finished bytes to the Writer thread, which sees only those bytes and never the map. load()
 * reads with StoreText and readEntry() so that damage costs as little as possible, and a damaged
 * original joins a capped set of copies beside the file.
 */
#include "platform/PreferenceStore.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <mutex>
#include <nlohmann/json.hpp>
#include <system_error>
#include <thread>

#include "platform/DataDir.h"
#include "platform/Log.h"
#include "platform/Numbers.h"

namespace tv {
namespace {

using nlohmann::json;

// The file's layout:
//   {"version": 1, "entries": {"<key>": {"type": "int"|"float"|"string", "value": ...}, ...}}
// Floats that JSON cannot hold are written as the strings "nan", "inf" and "-inf". Strings that are not
// valid UTF-8 are written as {"type": "string", "base64": "..."} so that any bytes survive.
constexpr int kFormatVersion = 1;

// Reads errno at the moment of the call, so it has to run before any other system call can change
// it.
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
        // C0 and C1 are left out because they could only start overlong forms, and F5 and above
        // because they would pass U+10FFFF. The mask keeps the payload bits of the lead byte.
        if (c >= 0xC2 && c <= 0xDF) { len = 2; cp = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { len = 3; cp = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { len = 4; cp = c & 0x07; }
        else return false;
        // A sequence cut off by the end of the text is invalid; this check also keeps the loop
        // below within bounds.
        if (i + len > n) return false;
        for (int k = 1; k < len; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC gives 0x2, then 0x82, then 0x20AC,
            // the euro sign.
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The lead byte alone cannot rule these out: E0 80 80 has the right shape but decodes to
        // 0, below the 0x800 that needs three bytes, and F4 90 80 80 decodes to 0x110000.
        if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

constexpr char kB64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Turns each three bytes into four characters of six bits each. "Man" is 0x4D616E, which splits
// into 19, 22, 5 and 46 and so becomes "TWFu".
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
    // One or two bytes are left over. The missing ones count as zero bits and '=' fills the group
    // up to four characters: "M" becomes "TQ==" and "Ma" becomes "TWE=".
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

// Accepts only whole groups of four characters from the alphabet, with no line breaks or spaces.
// Anything else gives nothing, which readEntry() reports as a bad entry.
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
        // Padding counts only in the last group. A '=' anywhere else reaches val(), gets -1 and
        // fails the whole text.
        if (last && in[i + 3] == '=') pad = (in[i + 2] == '=') ? 2 : 1;
        unsigned v = 0;
        for (int k = 0; k < 4; ++k) {
            int d = 0;
            // Padded places add six zero bits, so the remaining bytes still sit at their usual
            // shifts. "TQ==" gives v = 0x4D0000, and with pad 2 only the top byte, "M", is put
            // out.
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

// A copy kept aside: "<stem>-<unix time>" or "<stem>-<unix time>-<n>", a plain file.
struct AsideCopy {
    std::filesystem::path path;
    long long time = 0;
    long long n = 0;
    std::uintmax_t size = 0;
};

// An empty text is refused too, so a name that ends in a dash does not pass for a copy.
bool allDigits(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The copies of `stem` in `dir`, oldest first.
std::vector<AsideCopy> asideCopies(const std::filesystem::path& dir, const std::string& stem) {
    namespace fs = std::filesystem;
    std::vector<AsideCopy> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // The dash belongs to the prefix, so the store's own file and names that merely begin with
        // the stem are passed over.
        if (name.size() <= stem.size() + 1 || name.compare(0, stem.size() + 1, stem + "-") != 0) continue;
        std::string_view rest = std::string_view(name).substr(stem.size() + 1);
        // For "<stem>-1000-2" the time is 1000 and n is 2; for "<stem>-1000" there is no second
        // dash and n counts as 0. A third dash stays inside n and fails the digit check.
        const size_t dash = rest.find('-');
        const std::string_view time = rest.substr(0, dash);
        const std::string_view n = dash == std::string_view::npos ? std::string_view("0") : rest.substr(dash + 1);
        // Eighteen digits always fit a long long, so the std::stoll calls below cannot throw.
        if (!allDigits(time) || !allDigits(n) || time.size() > 18 || n.size() > 18) continue;
        std::error_code sec;
        // symlink_status looks at the name itself, not at what it points to, so a link is neither
        // compared nor pruned as a copy.
        if (!fs::is_regular_file(fs::symlink_status(it->path(), sec))) continue;
        AsideCopy c;
        c.path = it->path();
        c.time = std::stoll(std::string(time));
        c.n = std::stoll(std::string(n));
        c.size = fs::file_size(it->path(), sec);
        if (sec) continue;
        out.push_back(std::move(c));
    }
    // Compared as numbers, since as text "-10" would sort before "-2". pruneCopies() relies on
    // this order to remove the oldest first.
    std::sort(out.begin(), out.end(), [](const AsideCopy& a, const AsideCopy& b) {
        return a.time != b.time ? a.time < b.time : a.n < b.n;
    });
    return out;
}

// A new name "<base>-<unix time>" or "<base>-<unix time>-<n>" in `dir`, after every copy of this second,
// so that the names sort in the order the copies were made.
std::filesystem::path freeAsideName(const std::filesystem::path& dir, const std::string& base) {
    const long long now = static_cast<long long>(std::time(nullptr));
    const std::string stamp = base + "-" + std::to_string(now);
    long long next = 0;
    // Takes one more than the highest number in use, not the first gap. With copies 1000 and
    // 1000-2 the next one is 1000-3, so it still sorts last after an earlier one was pruned.
    for (const AsideCopy& c : asideCopies(dir, base))
        if (c.time == now) next = std::max(next, c.n + 1);
    std::error_code ec;
    std::filesystem::path p = next == 0 ? dir / stamp : dir / (stamp + "-" + std::to_string(next));
    // asideCopies() lists only regular files, so the name may still be taken by a link or a
    // folder. Counting on avoids renaming or writing over it.
    while (std::filesystem::exists(std::filesystem::symlink_status(p, ec)))
        p = dir / (stamp + "-" + std::to_string(++next));
    return p;
}

// Whether the file holds exactly `bytes` (never through a link).
bool holdsBytes(const std::filesystem::path& p, std::string_view bytes) {
    const int fd = ::open(p.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return false;
    std::string have;
    have.reserve(bytes.size());
    char buf[65536];
    bool ok = true;
    for (;;) {
        const ssize_t r = ::read(fd, buf, sizeof buf);
        if (r < 0 && errno == EINTR) continue;
        if (r < 0) ok = false;
        if (r <= 0) break;
        have.append(buf, static_cast<size_t>(r));
        // Once more has been read than expected the answer is settled, so a large file is not read
        // to its end.
        if (have.size() > bytes.size()) break;
    }
    ::close(fd);
    return ok && have == bytes;
}

// An existing copy of `stem` holding exactly `bytes`, if there is one.
std::optional<std::filesystem::path> existingCopy(const std::filesystem::path& dir, const std::string& stem,
                                                  std::string_view bytes) {
    // The size is compared first, so only copies of the same length are opened and read.
    for (const AsideCopy& c : asideCopies(dir, stem))
        if (c.size == bytes.size() && holdsBytes(c.path, bytes)) return c.path;
    return std::nullopt;
}

// Keeps the copies of `stem` within the caps by removing the oldest ones, never `newest`.
void pruneCopies(const std::filesystem::path& dir, const std::string& stem, const std::filesystem::path& newest) {
    std::vector<AsideCopy> copies = asideCopies(dir, stem);
    std::uintmax_t total = 0;
    for (const AsideCopy& c : copies) total += c.size;
    size_t count = copies.size();
    for (const AsideCopy& c : copies) {
        if (count <= PreferenceStore::kMaxAsideCopies && total <= PreferenceStore::kMaxAsideBytes) break;
        // The copy just made stays even when it alone exceeds the byte cap, since it may be the
        // only one of the latest damage.
        if (c.path == newest) continue;
        // A copy that cannot be removed still counts towards both totals, and the loop goes on to
        // the next oldest instead.
        if (::unlink(c.path.c_str()) != 0) continue;
        --count;
        total -= c.size;
        logWarning("preference store: removed the oldest kept copy " + c.path.string() + " (" + std::to_string(c.size) +
                   " bytes) to keep at most " + std::to_string(PreferenceStore::kMaxAsideCopies) + " copies and " +
                   std::to_string(PreferenceStore::kMaxAsideBytes >> 20) + " MB of " + stem);
    }
}

// The store's file read by hand, token by token, so that whatever cannot be understood costs only the
// entry it is in: an entry of the wrong type, a number out of range or bytes that are not UTF-8 are set
// aside one by one, and a file that breaks off keeps every entry before the break. Nothing recurses, so
// no nesting depth can exhaust the stack.
class StoreText {
public:
    // Holds only a view: the text has to outlive this reader and every token taken from it.
    explicit StoreText(std::string_view s) : s_(s) {}
    size_t pos() const { return i_; }
    void ws() {
        while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t' || s_[i_] == '\n' || s_[i_] == '\r')) ++i_;
    }
    bool atEnd() {
        ws();
        return i_ >= s_.size();
    }
    // Consumes c when it comes next after white space. On a mismatch only the white space is
    // skipped, so callers can try one character after another.
    bool take(char c) {
        ws();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool peek(char c) {
        ws();
        return i_ < s_.size() && s_[i_] == c;
    }
    // One string token, quotes included; nothing when none starts here or it never ends.
    std::optional<std::string_view> stringToken() {
        ws();
        if (i_ >= s_.size() || s_[i_] != '"') return std::nullopt;
        for (size_t j = i_ + 1; j < s_.size(); ++j) {
            // Skips the character after a backslash, so an escaped quote does not end the string.
            // Whether the escape is valid is left to decodeString().
            if (s_[j] == '\\') {
                ++j;
            } else if (s_[j] == '"') {
                const std::string_view t = s_.substr(i_, j + 1 - i_);
                i_ = j + 1;
                return t;
            }
        }
        return std::nullopt;
    }
    // One value of any kind, as raw text, without judging what is inside; nothing at a break.
    std::optional<std::string_view> valueToken() {
        ws();
        if (i_ >= s_.size()) return std::nullopt;
        // A token returned from here is never empty: strings include their quotes, objects and
        // arrays their brackets, and a bare value needs at least one character. readEntry() calls
        // front() on tokens without checking because of this.
        const size_t start = i_;
        const char c = s_[i_];
        if (c == '"') return stringToken();
        if (c == '{' || c == '[') {
            long depth = 0;
            while (i_ < s_.size()) {
                const char d = s_[i_];
                // Strings are stepped over whole, so brackets inside a text do not change the
                // depth.
                if (d == '"') {
                    if (!stringToken()) return std::nullopt;
                    continue;
                }
                // Both kinds of bracket share one counter. This only finds where the value ends;
                // what it holds is checked later by whoever reads it.
                if (d == '{' || d == '[') {
                    ++depth;
                } else if (d == '}' || d == ']') {
                    if (--depth == 0) {
                        ++i_;
                        return s_.substr(start, i_ - start);
                    }
                }
                ++i_;
            }
            return std::nullopt;
        }
        while (i_ < s_.size() && !isSeparator(s_[i_])) ++i_;
        // A bare value running to the very end may have been cut; its container never closed anyway.
        if (i_ == start || i_ >= s_.size()) return std::nullopt;
        return s_.substr(start, i_ - start);
    }

private:
    static bool isSeparator(char c) {
        return c == ',' || c == '}' || c == ']' || c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\r';
    }
    std::string_view s_;
    size_t i_ = 0;
};

// Expects a code point up to 0x10FFFF that is no surrogate, as decodeString() ensures. U+20AC
// becomes E2 82 AC: the top four bits go into the lead byte and six into each of the others.
void appendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Reads exactly four hex digits from `at`, in either case: "20ac" gives 0x20AC. Fewer characters
// or any other one gives nothing.
std::optional<unsigned> hex4(std::string_view s, size_t at) {
    if (at + 4 > s.size()) return std::nullopt;
    unsigned v = 0;
    for (size_t k = at; k < at + 4; ++k) {
        const char c = s[k];
        v <<= 4;
        if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
        else return std::nullopt;
    }
    return v;
}

// The text of a string token (quotes included). Bytes that are not UTF-8 are kept as they stand, so a
// damaged byte in a long text costs nothing else; a broken escape gives nothing.
std::optional<std::string> decodeString(std::string_view tok) {
    if (tok.size() < 2) return std::nullopt;
    // Drops the first and last character unseen, so the token must come from stringToken(), which
    // includes both quotes.
    const std::string_view s = tok.substr(1, tok.size() - 2);
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '\\') {
            out += s[i];
            continue;
        }
        if (++i >= s.size()) return std::nullopt;
        switch (s[i]) {
            case '"': out += '"'; break;
            case '\\': out += '\\'; break;
            case '/': out += '/'; break;
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                auto cp = hex4(s, i + 1);
                if (!cp) return std::nullopt;
                // Leaves i on the last hex digit; the loop's own ++i then moves past it.
                i += 4;
                if (*cp >= 0xD800 && *cp <= 0xDBFF) {
                    if (i + 2 >= s.size() || s[i + 1] != '\\' || s[i + 2] != 'u') return std::nullopt;
                    auto lo = hex4(s, i + 3);
                    if (!lo || *lo < 0xDC00 || *lo > 0xDFFF) return std::nullopt;
                    // Passes the second escape, a backslash, a 'u' and four digits.
                    i += 6;
                    *cp = 0x10000 + ((*cp - 0xD800) << 10) + (*lo - 0xDC00);
                } else if (*cp >= 0xDC00 && *cp <= 0xDFFF) {
                    return std::nullopt;
                }
                appendUtf8(out, *cp);
                break;
            }
            default: return std::nullopt;
        }
    }
    return out;
}

using StoredValue = std::variant<int, float, std::string>;

// Reads one entry's object ({"type": ..., "value"|"base64": ...}) into `out`. Returns why it cannot be
// used, or an empty text when it was read; `notUtf8` tells that a text kept bytes that are not UTF-8.
std::string readEntry(std::string_view text, StoredValue& out, bool& notUtf8) {
    StoreText t(text);
    if (!t.take('{')) return "not an entry object";
    std::optional<std::string_view> type, value, b64;
    if (!t.take('}')) {
        for (;;) {
            const auto k = t.stringToken();
            if (!k || !t.take(':')) return "not an entry object";
            const auto v = t.valueToken();
            if (!v) return "not an entry object";
            // The members may come in any order, and of a repeated one the last counts. Unknown
            // names, and names whose escapes are broken, match nothing here and are ignored.
            const auto name = decodeString(*k);
            if (name == "type") type = v;
            else if (name == "value") value = v;
            else if (name == "base64") b64 = v;
            if (t.take(',')) continue;
            if (t.take('}')) break;
            return "not an entry object";
        }
    }
    if (!t.atEnd()) return "not an entry object";
    const std::optional<std::string> typeName = type && type->front() == '"' ? decodeString(*type) : std::nullopt;
    if (!typeName) return "no type";
    if (*typeName == "int") {
        if (!value) return "int value missing";
        long long n = 0;
        // The value is used only if the number takes up the whole token: for "1.5" parsing stops
        // at the dot, so it is refused instead of being cut to 1.
        const auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), n);
        if (ec == std::errc::result_out_of_range) return "int value " + std::string(value->substr(0, 40)) + " out of range";
        if (ec != std::errc() || end != value->data() + value->size()) return "int value is not an integer";
        // Parsing as long long first lets 3000000000 be reported as out of range instead of
        // wrapping into an int.
        if (n < INT_MIN || n > INT_MAX) return "int value " + std::string(*value) + " out of range";
        out = static_cast<int>(n);
        return {};
    }
    if (*typeName == "float") {
        if (!value) return "float value missing";
        // A quoted value is one of the three words writeFile() uses for floats that JSON has no
        // number for.
        if (value->front() == '"') {
            const auto word = decodeString(*value);
            if (word == "nan") out = std::nanf("");
            else if (word == "inf") out = HUGE_VALF;
            else if (word == "-inf") out = -HUGE_VALF;
            else return "float value is not a number";
            return {};
        }
        // Requires a digit first, or after a minus sign, so that bare words such as nan or -inf
        // are refused before readDouble() sees them.
        const char first = value->front() == '-' && value->size() > 1 ? (*value)[1] : value->front();
        if (first < '0' || first > '9') return "float value is not a number";
        double d = 0;
        const auto [end, ec] = readDouble(value->data(), value->data() + value->size(), d);
        // Checked as a double before narrowing: 1e39 is a fine double but does not fit a float.
        if (ec == std::errc::result_out_of_range || (ec == std::errc() && std::fabs(d) > FLT_MAX))
            return "float value " + std::string(value->substr(0, 40)) + " out of range";
        if (ec != std::errc() || end != value->data() + value->size()) return "float value is not a number";
        out = static_cast<float>(d);
        return {};
    }
    if (*typeName == "string") {
        if (value && value->front() == '"') {
            auto str = decodeString(*value);
            if (!str) return "string value has a broken escape";
            // The bytes are kept either way; the flag only lets load() log a warning. The next
            // writeFile() then stores such a text as base64.
            notUtf8 = !isValidUtf8(*str);
            out = std::move(*str);
            return {};
        }
        if (b64 && b64->front() == '"') {
            const auto text = decodeString(*b64);
            auto decoded = text ? base64Decode(*text) : std::nullopt;
            if (!decoded) return "bad base64 text";
            out = std::move(*decoded);
            return {};
        }
        return "string value missing";
    }
    return "unknown type";
}

}  // namespace

// The writer thread of write-behind. It holds at most one file to write: a newer one handed over before
// the writer got to the last replaces it, so a burst of changes costs one disk write, of the newest state.
class PreferenceStore::Writer {
public:
    // Starts the thread at once; it sleeps in run() until post() or the destructor wakes it.
    Writer() : thread_([this] { run(); }) {}
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();  // after writing what was still waiting
    }
    void post(std::filesystem::path path, std::string bytes) {
        {
            std::lock_guard lock(mutex_);
            // Dropping the older job loses nothing as long as both are for the same file, because
            // each job carries the complete contents. close() flushes before the folder changes,
            // so jobs for two folders do not meet here.
            pending_ = Job{std::move(path), std::move(bytes)};
        }
        wake_.notify_all();
    }
    // Blocks until nothing is waiting and no write is under way, then gives the result of the last
    // write. Checking pending_ alone would return while the bytes are still on their way to the
    // disk.
    bool flush() {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [this] { return !pending_ && !busy_; });
        return lastOk_;
    }
    bool lastOk() {
        std::lock_guard lock(mutex_);
        return lastOk_;
    }

private:
    struct Job {
        std::filesystem::path path;
        std::string bytes;
    };
    void run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            // The predicate covers a post() or stop that came before the wait began, and wake-ups
            // without a cause.
            wake_.wait(lock, [this] { return pending_ || stop_; });
            // Looks at pending_ and not at stop_, so a job posted just before the destructor ran
            // is still written; the loop comes back here and ends afterwards.
            if (!pending_) return;  // stopping with nothing left to write
            Job job = std::move(*pending_);
            pending_.reset();
            // Set under the same lock that clears pending_, so flush() cannot see both as idle
            // between the two.
            busy_ = true;
            // The lock is released during the disk write, so post() and lastOk() do not wait for
            // the disk.
            lock.unlock();
            const bool ok = writeFileAtomically(job.path, job.bytes);
            lock.lock();
            busy_ = false;
            lastOk_ = ok;
            done_.notify_all();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::optional<Job> pending_;
    bool busy_ = false;
    // Starts as true, so the first change made with write-behind does not report a failure before
    // anything was written.
    bool lastOk_ = true;
    bool stop_ = false;
    std::thread thread_;  // last: it starts once the rest is made
};

// Dropping the writer joins its thread, so a file still waiting is written before the store is
// gone.
PreferenceStore::~PreferenceStore() { setWriteBehind(false); }

void PreferenceStore::setWriteBehind(bool on) {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A web build without threads cannot start the writer, so there it stays with direct writes.
    on = false;
#endif
    // Asking for write-behind twice keeps the running writer. Turning it off waits for the pending
    // write, after which writeFile() writes on the calling thread again.
    if (on && !writer_) writer_ = std::make_unique<Writer>();
    if (!on) writer_.reset();
}

// Without a writer nothing can be waiting, and the result of a direct write already went back to
// the caller that made the change.
bool PreferenceStore::flush() { return writer_ ? writer_->flush() : true; }

PreferenceStore& PreferenceStore::instance() {
    static PreferenceStore store;
    return store;
}

// An empty path means that no folder is open.
std::filesystem::path PreferenceStore::filePath() const { return dir_.empty() ? std::filesystem::path() : dir_ / kFileName; }

// Returns false only when the folder is refused. An unreadable file still gives true; load() then
// starts empty or with what it could save, and may turn writing off.
bool PreferenceStore::open(const std::filesystem::path& dir) {
    close();
    if (!ensureDir(dir)) {
        logError("preference store: cannot use " + dir.string() + "; nothing will be stored");
        return false;
    }
    // The file is replaced by renaming a new one over it; a link there would be read through and then
    // silently swapped for a file. Such a store is refused rather than guessed at.
    struct stat st {};
    const std::filesystem::path file = dir / kFileName;
    if (::lstat(file.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        logError("preference store: " + file.string() +
                 " is a link to another file; refusing to read or replace it, nothing will be stored");
        return false;
    }
    // Set only after both checks, so a refused folder leaves the path empty, and before load(),
    // which needs it for filePath() and for the copies.
    dir_ = dir;
    load();
    return true;
}

// Also drops every value in memory, and any batch that is still open.
void PreferenceStore::close() {
    // Has to come first: a waiting job could otherwise be replaced by one for the next folder, and
    // reopening the same folder would read the file before its latest state is there.
    flush();
    dir_.clear();
    values_.clear();
    batchDepth_ = 0;
    batchDirty_ = false;
    writable_ = true;
}

// Takes the unusable file out of the way so that the store can start empty. `bytes` is its
// content, or null when it could not be read and so cannot be compared with the copies already
// kept.
void PreferenceStore::moveAside(const std::string& reason, const std::string* bytes) {
    const std::filesystem::path file = filePath();
    const std::string stem = std::string(kFileName) + ".corrupt";
    if (bytes) {
        // When a copy with the same bytes exists, the file is just removed, so the same damage met
        // again does not push other copies over the cap. If removing fails, the rename below is
        // tried.
        if (auto same = existingCopy(dir_, stem, *bytes)) {
            if (::unlink(file.c_str()) == 0) {
                syncFolder(dir_);
                logError("preference store: " + file.string() + " is unreadable (" + reason +
                         "); the same text is already kept as " + same->string() + "; started empty");
                return;
            }
        }
    }
    const std::filesystem::path aside = freeAsideName(dir_, stem);
    if (::rename(file.c_str(), aside.c_str()) != 0) {
        // The file is still in place and may be the only copy of the data, so from here on
        // changed() refuses to write over it.
        writable_ = false;
        logError("preference store: " + file.string() + " is unreadable (" + reason + ") and could not be moved aside (" +
                 errnoText() + "); starting empty and leaving it untouched, nothing will be stored");
        return;
    }
    syncFolder(dir_);
    logError("preference store: " + file.string() + " is unreadable (" + reason + "); kept it as " + aside.string() +
             " and started empty");
    // Prunes only after the rename has worked, so no old copy is given up for a new one that does
    // not exist.
    pruneCopies(dir_, stem, aside);
}

void PreferenceStore::load() {
    const std::filesystem::path file = filePath();
    // A temporary file left by an interrupted write was never committed; drop it.
    ::unlink((file.string() + ".tmp").c_str());

    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // The store stays empty and writable, and the file appears with the first change.
        if (errno == ENOENT) return;  // first launch
        // Any other failure to open means something is there that cannot be read. No bytes are
        // passed, as there are none to compare.
        moveAside(errnoText(), nullptr);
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
    // The text is taken before close(), which may set errno itself.
    const std::string readError = readOk ? std::string() : errnoText();
    ::close(fd);
    if (!readOk) {
        moveAside(readError, nullptr);
        return;
    }

    // {"version": 1, "entries": {"<key>": {...}, ...}}, read entry by entry.
    StoreText t(bytes);
    if (!t.take('{')) return moveAside("not JSON", &bytes);
    std::optional<long long> version;
    bool sawEntries = false;
    std::optional<size_t> brokenAt;
    // Entries collect here and reach values_ only once the version has been accepted, so a file of
    // another format leaves nothing behind.
    std::map<std::string, Value, std::less<>> loaded;
    std::vector<std::string> unused;  // "<key>: <why>" of every entry set aside
    // Keys are cut to 60 bytes to keep the log lines short.
    const auto setAside = [&](const std::string& key, const std::string& why) {
        unused.push_back("\"" + key.substr(0, 60) + "\": " + why);
    };
    if (!t.take('}')) {
        for (;;) {
            const auto k = t.stringToken();
            const auto key = k ? decodeString(*k) : std::nullopt;
            if (!key || !t.take(':')) {
                brokenAt = t.pos();
                break;
            }
            // An "entries" that is not an object takes the other branch and is skipped like an
            // unknown member, leaving sawEntries false.
            if (*key == "entries" && t.peek('{')) {
                sawEntries = true;
                t.take('{');
                if (!t.take('}')) {
                    for (;;) {
                        // Remembered because valueToken() can stop in the middle of an unfinished
                        // entry. For {"version":1,"entries":{"a":{"type":"int","value":5},"b":{"ty
                        // the entry a is kept and the break is reported at byte 53, where b
                        // begins.
                        const size_t at = t.pos();
                        const auto ek = t.stringToken();
                        std::optional<std::string_view> ev;
                        if (!ek || !t.take(':') || !(ev = t.valueToken())) {
                            brokenAt = at;
                            break;
                        }
                        const auto entryKey = decodeString(*ek);
                        if (!entryKey || !isValidUtf8(*entryKey)) {
                            // Such a key cannot be shown in the log, so the entry is named by its
                            // place in the file.
                            setAside("at byte " + std::to_string(at), "the key is not text");
                        } else {
                            StoredValue v;
                            bool notUtf8 = false;
                            const std::string why = readEntry(*ev, v, notUtf8);
                            // valueToken() has already passed the whole entry, so a bad one costs
                            // only itself and reading goes on at the next comma.
                            if (!why.empty()) {
                                setAside(*entryKey, why);
                            } else {
                                if (notUtf8)
                                    logWarning("preference store: entry \"" + entryKey->substr(0, 60) +
                                               "\" holds text that is not UTF-8; kept its bytes as they stand");
                                // Of a key that appears twice the later readable entry wins; a
                                // later one that is set aside leaves the earlier value in place.
                                loaded.insert_or_assign(*entryKey, std::move(v));
                            }
                        }
                        if (t.take(',')) continue;
                        if (t.take('}')) break;
                        brokenAt = t.pos();
                        break;
                    }
                }
                // The breaks above only left the inner loop; this one ends the reading of the
                // file.
                if (brokenAt) break;
            } else {
                const auto v = t.valueToken();
                if (!v) {
                    brokenAt = t.pos();
                    break;
                }
                if (*key == "version") {
                    long long n = 0;
                    const auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), n);
                    // A version that is not a whole number becomes -1, which never equals
                    // kFormatVersion. That keeps it apart from a missing one, which stays empty.
                    version = ec == std::errc() && end == v->data() + v->size() ? n : -1;
                }
            }
            if (t.take(',')) continue;
            if (t.take('}')) break;
            brokenAt = t.pos();
            break;
        }
    }
    if (!brokenAt && !t.atEnd()) brokenAt = t.pos();  // something follows the end

    // A version that was read and differs is refused even if entries were understood, since their
    // meaning may differ too.
    if (version && *version != kFormatVersion) return moveAside("unknown format version", &bytes);
    if (!sawEntries) return moveAside(brokenAt ? "not JSON" : "no entries object", &bytes);
    // A missing version is accepted only when the file is also broken, where the damage may
    // explain it. The entries that were read are then still worth keeping.
    if (!version && !brokenAt) return moveAside("unknown format version", &bytes);

    values_ = std::move(loaded);
    if (unused.empty() && !brokenAt) return;

    // Damaged, but some of it reads: the original is kept aside whole, the entries that read are
    // kept, and the file is rewritten without the rest.
    std::string what;
    for (const std::string& u : unused) {
        if (!what.empty()) what += "; ";
        what += u;
        logError("preference store: " + file.string() + ": entry " + u + "; set aside");
    }
    if (brokenAt) {
        if (!what.empty()) what += "; ";
        what += "breaks off or goes wrong at byte " + std::to_string(*brokenAt);
        logError("preference store: " + file.string() + " breaks off or goes wrong at byte " +
                 std::to_string(*brokenAt) + "; keeping the entries before it");
    }
    // Nothing could be saved, so the file is moved away whole and not copied and rewritten without
    // entries.
    if (values_.empty()) {
        values_.clear();
        return moveAside(what, &bytes);
    }
    // This copies while the damaged file stays where it is, until writeFile() replaces it. If the
    // program ends in between, the next load finds the same bytes already kept and makes no second
    // copy.
    const auto kept = keepAside(std::string(kFileName) + ".corrupt", bytes);
    if (!kept) {
        // The entries that read can still be used in memory, but changed() will not write, since
        // that would destroy the only full original.
        writable_ = false;
        logError("preference store: could not keep the damaged " + file.string() +
                 " aside; leaving it untouched, nothing will be stored");
        return;
    }
    logError("preference store: " + file.string() + " was damaged (" + what + "); kept the original as " +
             kept->string() + " and the " + std::to_string(values_.size()) + " entries that read");
    writeFile();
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
        // Bytes from 0x80 up are copied unchanged, which is why the caller has to check for valid
        // UTF-8 first.
        if (c >= 0x20 && c != '"' && c != '\\') continue;
        // Puts out the plain stretch before this character in one piece. For a"b that is "a", then
        // the escape, and the last append after the loop adds "b".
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
    // Only an estimate, to spare the string from growing step by step; the extra eighth leaves
    // room for escapes. A text that needs more just makes it grow.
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
        // The entry stays in memory and is only left out of the file. `first` is not touched here,
        // so the commas still fall between the entries that are written.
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
            // A float widens to double without loss and the text is read back as a double, so the
            // same float returns: 0.1f is written as 0.10000000149011612. NaN and the infinities
            // need words, as JSON has no numbers for them.
            if (std::isnan(*f)) out += "\"nan\"";
            else if (std::isinf(*f)) out += *f > 0 ? "\"inf\"" : "\"-inf\"";
            else out += json(static_cast<double>(*f)).dump();
        } else {
            const std::string& str = std::get<std::string>(value);
            // readEntry() takes either member, so a text with any bytes comes back unchanged.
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
    if (writer_) {
        // The answer is the last finished write's: a failure shows at the next change.
        const bool ok = writer_->lastOk();
        writer_->post(filePath(), std::move(out));
        return ok;
    }
    const bool ok = writeFileAtomically(filePath(), out);
    if (ok && onWritten_) onWritten_();
    return ok;
}

// Every setter and delete ends here once the map has been altered. The result speaks only for the
// storing: on false the new value is in memory all the same.
bool PreferenceStore::changed() {
    if (batchDepth_ > 0) {
        // Inside a batch the change is only noted; whether it could be stored is what the
        // outermost endBatch() returns.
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
    // Depends on the order of the variant's alternatives, int, float, string, as StoredValue lists
    // them. Reordering them would change the answers without a compile error.
    switch (it->second.index()) {
        case 0: return PrefType::Int;
        case 1: return PrefType::Float;
        default: return PrefType::String;
    }
}

// Nothing is converted between types: a key holding a float gives no int, just as if it were
// missing. storedFloat() and storedString() do the same.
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

// The default covers a missing key and one of another type alike: after setFloat("x", 2),
// getInt("x", 7) returns 7.
int PreferenceStore::getInt(std::string_view key, int def) const { return storedInt(key).value_or(def); }
float PreferenceStore::getFloat(std::string_view key, float def) const { return storedFloat(key).value_or(def); }
std::string PreferenceStore::getString(std::string_view key, std::string_view def) const {
    auto v = storedString(key);
    return v ? std::move(*v) : std::string(def);
}

// Copies the keys in the map's sorted order, so the list stays valid when entries change later.
std::vector<std::string> PreferenceStore::keys() const {
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
}

// Replaces whatever the key held, also a value of another type. An equal value is not detected, so
// it costs a write as well; the other setters work alike.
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
    // Nothing changed, so nothing is written.
    if (it == values_.end()) return true;
    values_.erase(it);
    return changed();
}

bool PreferenceStore::deleteAll() {
    // The file is not deleted: the next write leaves one with a version and an empty entries
    // object.
    values_.clear();
    return changed();
}

// Batches nest by counting. Two begins with a change in each cause one write, at the second
// endBatch().
void PreferenceStore::beginBatch() { ++batchDepth_; }

bool PreferenceStore::endBatch() {
    // An endBatch() without a begin does nothing, so the count cannot fall below zero.
    if (batchDepth_ == 0) return true;
    if (--batchDepth_ > 0 || !batchDirty_) return true;
    // Cleared before changed() runs; with the depth now 0 that call goes on to the real write.
    batchDirty_ = false;
    return changed();
}

// Stores `bytes` as a copy next to the store's file and returns its path, or nothing on failure.
// The write happens on the calling thread even with write-behind on, so the copy is complete when
// this returns.
std::optional<std::filesystem::path> PreferenceStore::keepAside(std::string_view stem, std::string_view bytes) {
    if (!isOpen()) {
        logError("preference store: not open; cannot keep " + std::string(stem) + " aside");
        return std::nullopt;
    }
    const std::string base(stem);
    // The same bytes are kept once per stem, so calling this again with them returns the first
    // copy's path.
    if (auto same = existingCopy(dir_, base, bytes)) {
        logInfo("preference store: the same text is already kept as " + same->string());
        return same;
    }
    const std::filesystem::path p = freeAsideName(dir_, base);
    if (!writeFileAtomically(p, bytes)) return std::nullopt;
    // Runs only after the new copy was written, so a failed write costs no older copy.
    pruneCopies(dir_, base, p);
    return p;
}

}  // namespace tv

/*
 * Turns typed text into range-checked numbers, and reads and writes doubles with or without
 * library support for it. The parsers strip one leading '+', let a from_chars-style reader consume
 * what it can, and accept only if it stopped at the very end of the text. Malformed text is tested
 * before range, so each failure gets its own message. parseSizeText builds on parseWholeNumber for
 * both sides, while parseDecimalNumber goes through readDouble, which the preprocessor binds to
 * the standard library or to the fallback.
 */
#include "platform/Numbers.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace tv {
namespace {

std::string quoted(std::string_view text) {
    // At most 40 bytes of the input are echoed, so a huge argument cannot swamp the message.
    std::string s(text.substr(0, 40));
    if (text.size() > 40) s += "...";
    return "\"" + s + "\"";
}

std::string rangeText(double lo, double hi) {
    std::ostringstream o;
    // With the default precision of 6, a limit of 1000000 would print as 1e+06.
    o.precision(15);
    o << "allowed: " << lo << " to " << hi;
    return o.str();
}

void say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether [p, last) starts with `word`, in any case.
bool startsWithWord(const char* p, const char* last, std::string_view word) {
    // Checked first so that the loop never reads past last; word itself must be lower case, as
    // only the text is lowered.
    if (last - p < static_cast<std::ptrdiff_t>(word.size())) return false;
    for (size_t i = 0; i < word.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(p[i])) != word[i]) return false;
    return true;
}

// The end of the longest decimal number from_chars would take at p (after any '-'), or p for none.
const char* numberEnd(const char* p, const char* last) {
    const char* q = p;
    bool digits = false;
    while (q != last && isDigit(*q)) ++q, digits = true;
    if (q != last && *q == '.') {
        ++q;
        while (q != last && isDigit(*q)) ++q, digits = true;
    }
    if (!digits) return p;
    // An exponent counts only if a digit follows it: "2e5" is taken whole, but "2e+" ends after
    // the 2 and leaves "e+" unread.
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e)) ++e;
            q = e;
        }
    }
    return q;
}

}  // namespace

std::from_chars_result readDoubleFallback(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    const char* end = numberEnd(p, last);
    if (end == p) {
        // The words: "infinity" before "inf"; "nan" with an optional "(chars)" after it.
        if (startsWithWord(p, last, "infinity") || startsWithWord(p, last, "inf")) {
            // The longer word must win, or "infinity" would stop after three characters and leave
            // "inity" behind.
            end = p + (startsWithWord(p, last, "infinity") ? 8 : 3);
            value = negative ? -HUGE_VAL : HUGE_VAL;
            return {end, std::errc()};
        }
        if (startsWithWord(p, last, "nan")) {
            end = p + 3;
            if (end != last && *end == '(') {
                const char* q = end + 1;
                while (q != last && (std::isalnum(static_cast<unsigned char>(*q)) || *q == '_')) ++q;
                // Without the closing parenthesis the end stays just after "nan", so "nan(12"
                // leaves "(12" unread.
                if (q != last && *q == ')') end = q + 1;
            }
            value = negative ? -std::nan("") : std::nan("");
            return {end, std::errc()};
        }
        return {first, std::errc::invalid_argument};
    }
    // strtod reads the same digits once they stand alone (no space, sign or hex to misread).
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const double v = std::strtod(text.c_str(), &stop);
    // strtod may also report ERANGE for a tiny but nonzero result, which is kept. Only overflow to
    // infinity ("1e999") or underflow to zero ("1e-999") is refused, and value is then left
    // untouched.
    if (errno == ERANGE && (std::isinf(v) || v == 0)) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

std::to_chars_result writeGeneralFallback(char* first, char* last, double value, int precision) {
    // snprintf needs room for a terminating null that to_chars never writes, so the text is made
    // here first. "1.25" can then fill a four-character range exactly.
    char buf[512];
    const int n = std::snprintf(buf, sizeof buf, "%.*g", precision, value);
    if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
    std::copy(buf, buf + n, first);
    return {first + n, std::errc()};
}

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
// Chosen when the library's feature macro announces floating-point support; the integer from_chars
// used by parseWholeNumber needs no such switch.
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value);
}
std::to_chars_result writeGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}
#else
std::from_chars_result readDouble(const char* first, const char* last, double& value) {
    return readDoubleFallback(first, last, value);
}
std::to_chars_result writeGeneral(char* first, char* last, double value, int precision) {
    return writeGeneralFallback(first, last, value, precision);
}
#endif

std::optional<long long> parseWholeNumber(std::string_view text, long long lo, long long hi, std::string* why) {
    std::string_view digits = text;
    // from_chars rejects a '+', so one is dropped here; "++7" still fails because the second
    // remains.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    // A number too big for long long passes this test, because from_chars still moves end past all
    // its digits; it is reported as out of range below. "+-3" would parse once its '+' is gone, so
    // that pair is refused explicitly.
    if (digits.empty() || (digits.front() == '-' && digits.size() == 1) || ec == std::errc::invalid_argument ||
        end != digits.data() + digits.size() || (!text.empty() && text.front() == '+' && digits.front() == '-')) {
        say(why, quoted(text) + " is not a whole number (" + rangeText(double(lo), double(hi)) + ")");
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || v < lo || v > hi) {
        say(why, quoted(text) + " is out of range (" + rangeText(double(lo), double(hi)) + ")");
        return std::nullopt;
    }
    return v;
}

std::optional<double> parseDecimalNumber(std::string_view text, double lo, double hi, std::string* why) {
    std::string_view digits = text;
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    double v = 0;
    // from_chars in general format takes no "0x", but it does take "inf" and "nan": refused below.
    const auto [end, ec] = readDouble(digits.data(), digits.data() + digits.size(), v);
    std::string_view body = digits;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    // Requiring a digit or a point after the sign turns away "inf" and "nan" by their first
    // letter, while ".5" and "-.5" go through.
    const bool numeric = !body.empty() && (std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.');
    if (!numeric || ec == std::errc::invalid_argument || end != digits.data() + digits.size() ||
        (!text.empty() && text.front() == '+' && digits.front() == '-') || std::isnan(v)) {
        say(why, quoted(text) + " is not a number (" + rangeText(lo, hi) + ")");
        return std::nullopt;
    }
    // "1e999" lands here rather than above: its syntax is good and end reached the last character,
    // though v is still 0.
    if (ec == std::errc::result_out_of_range || !std::isfinite(v) || v < lo || v > hi) {
        say(why, quoted(text) + " is out of range (" + rangeText(lo, hi) + ")");
        return std::nullopt;
    }
    return v;
}

bool parseSizeText(std::string_view text, int lo, int hi, int& w, int& h, std::string* why) {
    // Splits at the first 'x', so in "1280x720x2" the right side is "720x2", which
    // parseWholeNumber refuses.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        say(why, quoted(text) + " is not WxH, such as 1280x720");
        return false;
    }
    std::string sideWhy;
    const auto a = parseWholeNumber(text.substr(0, x), lo, hi, &sideWhy);
    // The second side is read only if the first succeeded, so sideWhy describes the first side
    // that failed.
    const auto b = a ? parseWholeNumber(text.substr(x + 1), lo, hi, &sideWhy) : std::nullopt;
    if (!a || !b) {
        say(why, quoted(text) + " is not WxH with sides " + std::to_string(lo) + " to " + std::to_string(hi) +
                     ": " + sideWhy);
        return false;
    }
    // Written only once both sides are good, so a failed call leaves the caller's w and h as they
    // were; the casts fit because lo and hi are ints.
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

}  // namespace tv

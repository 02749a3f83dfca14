/*
 * Turns text into numbers with std::from_chars and checks in two stages: first that the whole text
 * has the form of a number, then that the value lies in the allowed range. The stages give
 * different messages, built by the shared helpers and stored only if the caller passed a place for
 * them. The size parser cuts its text at the "x" and runs each side through the whole-number
 * parser.
 */
#include "platform/Numbers.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <sstream>

namespace tv {
namespace {

std::string quoted(std::string_view text) {
    std::string s(text.substr(0, 40));
    if (text.size() > 40) s += "...";
    return "\"" + s + "\"";
}

std::string rangeText(double lo, double hi) {
    std::ostringstream o;
    // Fifteen digits print a bound such as 1000000 in full; the default six would show 1e+06.
    o.precision(15);
    o << "allowed: " << lo << " to " << hi;
    return o.str();
}

void say(std::string* why, std::string text) {
    if (why) *why = std::move(text);
}

}  // namespace

std::optional<long long> parseWholeNumber(std::string_view text, long long lo, long long hi, std::string* why) {
    std::string_view digits = text;
    // from_chars takes a leading minus but no plus, so the plus is removed here. The form test
    // below must then refuse "+-5", which would otherwise read as -5.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    long long v = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (digits.empty() || (digits.front() == '-' && digits.size() == 1) || ec == std::errc::invalid_argument ||
        end != digits.data() + digits.size() || (!text.empty() && text.front() == '+' && digits.front() == '-')) {
        say(why, quoted(text) + " is not a whole number (" + rangeText(double(lo), double(hi)) + ")");
        return std::nullopt;
    }
    // On overflow from_chars leaves v at 0, which may lie in the range, so the error code has to
    // be tested too.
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
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    std::string_view body = digits;
    if (!body.empty() && body.front() == '-') body.remove_prefix(1);
    // Asking for a digit or a point first is what keeps out "inf" and "nan".
    const bool numeric = !body.empty() && (std::isdigit(static_cast<unsigned char>(body.front())) || body.front() == '.');
    if (!numeric || ec == std::errc::invalid_argument || end != digits.data() + digits.size() ||
        (!text.empty() && text.front() == '+' && digits.front() == '-') || std::isnan(v)) {
        say(why, quoted(text) + " is not a number (" + rangeText(lo, hi) + ")");
        return std::nullopt;
    }
    if (ec == std::errc::result_out_of_range || !std::isfinite(v) || v < lo || v > hi) {
        say(why, quoted(text) + " is out of range (" + rangeText(lo, hi) + ")");
        return std::nullopt;
    }
    return v;
}

bool parseSizeText(std::string_view text, int lo, int hi, int& w, int& h, std::string* why) {
    // The first "x" splits the text: "1280x720x2" leaves "720x2" as the second side, which fails.
    const size_t x = text.find('x');
    if (x == std::string_view::npos) {
        say(why, quoted(text) + " is not WxH, such as 1280x720");
        return false;
    }
    std::string sideWhy;
    const auto a = parseWholeNumber(text.substr(0, x), lo, hi, &sideWhy);
    // The second side is parsed only when the first passed, so sideWhy describes the first one
    // that failed.
    const auto b = a ? parseWholeNumber(text.substr(x + 1), lo, hi, &sideWhy) : std::nullopt;
    if (!a || !b) {
        say(why, quoted(text) + " is not WxH with sides " + std::to_string(lo) + " to " + std::to_string(hi) +
                     ": " + sideWhy);
        return false;
    }
    w = static_cast<int>(*a);
    h = static_cast<int>(*b);
    return true;
}

}  // namespace tv

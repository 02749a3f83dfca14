/*
 * Gives the time as a base plus an offset, where the base is either the system clock or a stored
 * time that advance() moves on. Setting the time changes the offset alone, so the base runs on
 * underneath. The parser touches none of that state: it checks a text's shape at fixed positions,
 * then its ranges and its calendar date.
 */
#include "platform/WallClock.h"

#include <atomic>
#include <chrono>
#include <cstdint>

namespace tv {
namespace {
// Read by the service threads too (the time of an achievement, of a saved game).
std::atomic<double> g_offset{0.0};
std::atomic<bool> g_onGameTime{false};
std::atomic<double> g_gameTime{0.0};  // real time where the clock stopped, plus every advance since

double base() { return g_onGameTime.load() ? g_gameTime.load() : WallClock::realUnixSeconds(); }

// Reads exactly `n` decimal digits at `pos`.
bool readDigits(std::string_view s, size_t pos, size_t n, int& out) {
    if (pos + n > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + n; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}
}  // namespace

double WallClock::realUnixSeconds() {
    using namespace std::chrono;
    auto since = system_clock::now().time_since_epoch();
    return duration_cast<duration<double>>(since).count();
}

double WallClock::nowUnixSeconds() { return base() + g_offset.load(); }
double WallClock::offset() { return g_offset.load(); }
void WallClock::setOffset(double seconds) { g_offset = seconds; }
void WallClock::addOffset(double seconds) { g_offset = g_offset.load() + seconds; }
void WallClock::setNow(double unixSeconds) { g_offset = unixSeconds - base(); }
void WallClock::reset() {
    g_offset = 0.0;
    g_onGameTime = false;
}

void WallClock::followGameTime(bool on) {
    // A repeated call must stop here: turning it on again would pull the stopped clock up to real
    // time.
    if (on == g_onGameTime.load()) return;
    // Stored before the flag is set, so a thread that sees the flag also finds the new time. On
    // the way back the offset takes the difference: with game time at 1060, real time at 1100 and
    // offset 0 it becomes -40, and the clock still reads 1060.
    if (on) g_gameTime = realUnixSeconds();
    else g_offset = g_offset.load() + g_gameTime.load() - realUnixSeconds();  // the time read stays
    g_onGameTime = on;
}
bool WallClock::followsGameTime() { return g_onGameTime.load(); }
void WallClock::advance(double seconds) {
    if (g_onGameTime.load()) g_gameTime = g_gameTime.load() + seconds;
}

std::optional<double> WallClock::parseIso8601Utc(std::string_view s) {
    // 0123456789012345678
    // YYYY-MM-DDTHH:MM:SS
    int y, mo, d, h, mi, sec;
    // 19 characters and a Z are the shortest valid text, so s[19] exists from here on.
    if (s.size() < 20) return std::nullopt;
    if (!readDigits(s, 0, 4, y) || s[4] != '-' || !readDigits(s, 5, 2, mo) || s[7] != '-' ||
        !readDigits(s, 8, 2, d) || (s[10] != 'T' && s[10] != 't') || !readDigits(s, 11, 2, h) ||
        s[13] != ':' || !readDigits(s, 14, 2, mi) || s[16] != ':' || !readDigits(s, 17, 2, sec))
        return std::nullopt;
    size_t pos = 19;
    double fraction = 0.0;
    if (s[pos] == '.') {
        ++pos;
        double scale = 0.1;
        size_t start = pos;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            fraction += (s[pos] - '0') * scale;
            scale /= 10.0;
            ++pos;
        }
        if (pos == start) return std::nullopt;
    }
    if (pos + 1 != s.size() || (s[pos] != 'Z' && s[pos] != 'z')) return std::nullopt;
    if (h > 23 || mi > 59 || sec > 59) return std::nullopt;

    using namespace std::chrono;
    year_month_day ymd{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!ymd.ok()) return std::nullopt;
    // Negative before 1970. 1970-01-02T00:00:01Z is day 1, so the result is 86401.
    const std::int64_t days = sys_days{ymd}.time_since_epoch().count();
    return static_cast<double>(days * 86400 + h * 3600 + mi * 60 + sec) + fraction;
}

}  // namespace tv

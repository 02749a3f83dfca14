#pragma once
// The game's wall clock: real UTC time plus an adjustable offset.
//
// Everything in the game that needs "now" as a calendar time (daily challenge unlocks, the rate prompt,
// reminders) reads it here. The offset lets the automation mode move time forwards and backwards
// (`clock +S`, `clock -S`, `clock set ISO`) exactly as a player would by changing the device clock;
// real time keeps running underneath, except in scripted runs: there the clock follows the game's own
// time (each frame moves it on by the frame's length), so that a rule comparing the wall clock with game
// time gives the same answer on a fast machine and a slow one.
#include <optional>
#include <string_view>

namespace tv {

class WallClock {
public:
    // Seconds since 1970-01-01T00:00:00Z (fraction kept), including the offset.
    static double nowUnixSeconds();
    // Real UTC time without the offset.
    static double realUnixSeconds();

    static double offset();
    static void setOffset(double seconds);
    static void addOffset(double seconds);
    // Sets the offset so that nowUnixSeconds() reads `unixSeconds` at this moment.
    static void setNow(double unixSeconds);
    // Back to real time (offset 0, following real time again).
    static void reset();

    // On: the clock stops where real time is now and from then on moves only by advance() (and the
    // offset). Off: it follows real time again, on from the time it reads (the offset takes up the
    // difference).
    static void followGameTime(bool on);
    static bool followsGameTime();
    // Moves a clock that follows game time on by `seconds` (a frame's length); no effect otherwise.
    static void advance(double seconds);

    // Parses "YYYY-MM-DDTHH:MM:SS[.fraction]Z" (UTC only) into seconds since the Unix epoch.
    // Returns nothing for any other text or an impossible date or time.
    static std::optional<double> parseIso8601Utc(std::string_view text);
};

}  // namespace tv

#pragma once
// The game's wall clock: real UTC time plus an adjustable offset.
//
// Everything in the game that needs "now" as a calendar time (daily challenge unlocks, the rate prompt,
// reminders) reads it here. The offset lets the automation mode move time forwards and backwards
// (`clock +S`, `clock -S`, `clock set ISO`) exactly as a player would by changing the device clock;
// real time keeps running underneath.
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
    // Back to real time (offset 0).
    static void reset();

    // Parses "YYYY-MM-DDTHH:MM:SS[.fraction]Z" (UTC only) into seconds since the Unix epoch.
    // Returns nothing for any other text or an impossible date or time.
    static std::optional<double> parseIso8601Utc(std::string_view text);
};

}  // namespace tv

#pragma once
// The game's clock: seconds since 2017-01-01 00:00:00 UTC, with the fraction kept. Every stored time
// (daily challenge unlock times, the rate prompt's last showing) is on this clock. It follows the
// device's wall clock (tv::WallClock), so moving the device clock moves it.
struct TimeManager {
    TimeManager() = delete;

    // 2017-01-01T00:00:00Z in seconds since the Unix epoch.
    static constexpr double referenceTime = 1483228800.0;

    static double getCurrentTimeInSeconds();
};
